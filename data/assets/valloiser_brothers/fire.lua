-- The furnace's fire: flames that leap up from its neck into the balloon's
-- mouth, yellow turning red as they rise and fade.
SetTexture("flame.png")
SetBlendMode(kBlendAdditiveAlpha)
pAge = Allocate(1)
RequireVelocity()
SetNumParticles(60)

pAge:Init(0)
pPosition:Init(fRange(Vec2(-10, 0), Vec2(10, 0)))
pVelocity:Init(fRange(Vec2(-6, -70), Vec2(6, -40)))
pScale:Init(fRange(0.9, 1.6))
pColor:Init(Color(1, 0.85, 0.3, 1))

pAge:Anim(pAge + fTimeScale(1))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pColor:Anim(fVec(1, fFade(pAge, 0.85, 0.5, 0.3), 0.2, fFade(pAge, 1, 0.5, 0)))
Anim(fExpire(fGreater(pAge, 0.5)))

local flames = NewParticleGenerator()
function Update(dt)
  CreateParticles(flames(90, dt * 1000))
end
