-- A sparkle: twinkling stars on a small disc for two seconds, each playing
-- the four frames of its sheet; the effect then says it is done.
SetTexture("sparkle.xml")
SetBlendMode(kBlendAdditiveAlpha)
pAge = Allocate(1)
SetNumParticles(64)

pAge:Init(0)
pPosition:Init(f2dRadius(fRange(0, 24)))
pUp:Init(f2dRotation(fRange(0, 6.2831853)))
pScale:Init(fPick(0.75, 1, 1.25))
pColor:Init(Color(1, 0.95, 0.6, 1))

pAge:Anim(pAge + fTimeScale(1))
pFrame:Anim(fFade(pAge, 0, 0.6, 3.99))
pColor:Anim(fVec(1, 0.95, 0.6, fFade(pAge, 1, 0.6, 0)))
Anim(fExpire(fGreater(pAge, 0.6)))

local sparks = NewParticleGenerator()
local finished = NewTimeout(2)
function Update(dt)
  if finished(dt) then
    Done()
  else
    CreateParticles(sparks(40, dt * 1000))
  end
end
