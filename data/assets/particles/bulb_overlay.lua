-- The capsule's bulb: soft blue glows swelling and fading in a small cluster
-- where an improper item drops into the capsule.
SetTexture("glow.png")
SetBlendMode(kBlendAdditiveAlpha)
pAge = Allocate(1)
SetNumParticles(40)

pAge:Init(0)
pPosition:Init(f2dRadius(fRange(0, 14)))
pScale:Init(fRange(0.6, 1.2))
pColor:Init(Color(0.8, 0.9, 1, 0))

pAge:Anim(pAge + fTimeScale(1))
pScale:Anim(pScale + fTimeScale(0.8))
pColor:Anim(fVec(0.8, 0.9, 1, fFade(pAge, 0, 0.25, 1, 0.5, 0)))
Anim(fExpire(fGreater(pAge, 0.75)))

local glows = NewParticleGenerator()
function Update(dt)
  CreateParticles(glows(30, dt * 1000))
end
