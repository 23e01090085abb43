-- A fountain: drops shoot up in a narrow fan, fall back under gravity and
-- fade out before they land.
SetTexture("drop.png")
SetBlendMode(kBlendNormal)
SetUpGravity(300)
pAge = Allocate(1)
SetNumParticles(200)

pAge:Init(0)
pColor:Init(Color(0.6, 0.8, 1, 1))
pScale:Init(fRange(0.5, 1))
pPosition:Init(fRange(Vec2(-3, 0), Vec2(3, 0)))
pVelocity:Init(fRange(Vec2(-40, -260), Vec2(40, -200)))

pAge:Anim(pAge + fTimeScale(1))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pColor:Anim(fVec(0.6, 0.8, 1, fFade(pAge, 1, 1.2, 1, 0.6, 0)))
Anim(fExpire(fGreater(pAge, 1.8)))

local drops = NewParticleGenerator()
function Update(dt)
  CreateParticles(drops(80, dt * 1000))
end
