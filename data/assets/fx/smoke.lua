-- Smoke: soft grey puffs that rise slowly, grow and thin out.
SetTexture("smoke.png")
pAge = Allocate(1)
RequireVelocity()
SetNumParticles(48)

pAge:Init(0)
pPosition:Init(fRange(Vec2(-6, 0), Vec2(6, 0)))
pVelocity:Init(fRange(Vec2(-8, -40), Vec2(8, -25)))
pColor:Init(Color(0.5, 0.5, 0.5, 0.7))

pAge:Anim(pAge + fTimeScale(1))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pScale:Anim(fFade(pAge, 0.5, 3, 2))
pColor:Anim(fVec(0.5, 0.5, 0.5, fFade(pAge, 0.7, 3, 0)))
Anim(fExpire(fGreater(pAge, 3)))

local puffs = NewParticleGenerator()
function Update(dt)
  CreateParticles(puffs(12, dt * 1000))
end
