-- A bulb's glow: warm soft lights swelling and fading on a small disc, for
-- as long as the effect is drawn. It marks the target of the blinking hint
-- (and the capsule as a taken object drops into it).
SetTexture("bulb.png")
SetBlendMode(kBlendAdditiveAlpha)
pAge = Allocate(1)
SetNumParticles(24)

pAge:Init(0)
pPosition:Init(f2dRadius(fRange(0, 18)))
pScale:Init(fRange(1, 2.5))
pColor:Init(Color(1, 0.9, 0.5, 0))

pAge:Anim(pAge + fTimeScale(1))
pColor:Anim(fVec(1, 0.9, 0.5, fFade(pAge, 0, 0.4, 1, 0.4, 0)))
Anim(fExpire(fGreater(pAge, 0.8)))

local lights = NewParticleGenerator()
function Update(dt)
  CreateParticles(lights(20, dt * 1000))
end
