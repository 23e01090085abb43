-- The furnace's fire: flames that leap up from its neck into the balloon's
-- mouth, yellow turning red as they rise and fade.
SetTexture("flame.png")
SetBlendMode(kBlendAdditiveAlpha)
pAge = Allocate(1)
RequireVelocity()
SetNumParticles(80)

pAge:Init(0)
pPosition:Init(fRange(Vec2(-12, 0), Vec2(12, 0)))
pVelocity:Init(fRange(Vec2(-8, -90), Vec2(8, -50)))
pScale:Init(fRange(1.2, 2.2))
pColor:Init(Color(1, 0.85, 0.3, 1))

pAge:Anim(pAge + fTimeScale(1))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pColor:Anim(fVec(1, fFade(pAge, 0.85, 0.7, 0.3), 0.2, fFade(pAge, 1, 0.7, 0)))
Anim(fExpire(fGreater(pAge, 0.7)))

local flames = NewParticleGenerator()
function Update(dt)
  CreateParticles(flames(100, dt * 1000))
end
