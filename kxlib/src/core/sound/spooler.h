#pragma once
// TStreamSpooler: a source of PCM bytes for a sound stream, and TMemSpooler,
// its one kind: the decoded buffer of a sound.
//
// A stream owns its spooler by raw pointer and ends it with Destroy. Streams
// on the mixer queue the whole buffer (GetPcm) rather than pulling bytes;
// StreamToBuffer serves anything that wants the bytes in pieces.

#include <memory>

struct TAudioPcm;
class TSoundData;

class TStreamSpooler {
public:
    virtual ~TStreamSpooler() = default;

    // Copies up to bytes bytes of the sound into destination, which is
    // zeroed for the whole request first, and stores the count in *written.
    // False once the end is reached without loop; with loop the rest of the
    // request comes from the start again.
    virtual bool StreamToBuffer(int bytes, void* destination, unsigned* written, bool loop) = 0;
    virtual void SetPosition(float seconds) = 0;
    virtual float GetLength() = 0;
    // Ends the spooler (the memory spooler deletes itself).
    virtual void Destroy() {}
    virtual void Reset() {}
    // The whole decoded buffer, or null when there is none (any more).
    virtual std::shared_ptr<const TAudioPcm> GetPcm() const { return nullptr; }
};

class TMemSpooler : public TStreamSpooler {
public:
    // The spooler does not keep the data alive: a stream that outlives its
    // sound finds nothing to play.
    explicit TMemSpooler(std::weak_ptr<TSoundData> data) : mData(std::move(data)) {}

    bool StreamToBuffer(int bytes, void* destination, unsigned* written, bool loop) override;
    // Moves to the first byte of the frame playing at that time, within the
    // decoded samples.
    void SetPosition(float seconds) override;
    float GetLength() override;
    void Destroy() override { delete this; }
    std::shared_ptr<const TAudioPcm> GetPcm() const override;

    int GetPosition() const { return mPosition; }

private:
    std::weak_ptr<TSoundData> mData;
    int mPosition = 0;   // bytes
};
