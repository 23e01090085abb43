-- The pick-up overlay: golden twinkles on a ring around the object shown,
-- drifting a little and fading, for as long as the overlay stands. The
-- scene screen fades the whole effect out when the overlay closes.
SetTexture("twinkle.png")
SetBlendMode(kBlendAdditiveAlpha)
pAge = Allocate(1)
pDrift = Allocate(2)
SetNumParticles(120)

pAge:Init(0)
pPosition:Init(f2dRadius(fRange(55, 90)))
pDrift:Init(f2dRadius(fRange(5, 25)))
pUp:Init(f2dRotation(fRange(0, 6.2831853)))
pScale:Init(fPick(0.5, 0.75, 1))
pColor:Init(Color(1, 0.9, 0.55, 0))

pAge:Anim(pAge + fTimeScale(1))
pPosition:Anim(pPosition + fTimeScale(pDrift))
pColor:Anim(fVec(1, 0.9, 0.55, fFade(pAge, 0, 0.3, 1, 0.6, 0)))
Anim(fExpire(fGreater(pAge, 0.9)))

local twinkles = NewParticleGenerator()
function Update(dt)
  CreateParticles(twinkles(90, dt * 1000))
end
