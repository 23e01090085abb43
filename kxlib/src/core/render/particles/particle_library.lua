-- The particle library: every particle system runs it in its own script
-- state before the effect script. It declares the standard particle members,
-- turns arithmetic on members and vectors into value trees for the native
-- compiler (CompileParam), and offers the statements that fill the init and
-- anim streams, with small helpers for spawning, timing, textures, blending
-- and gravity.
--
-- The native globals it stands on (Allocate, CompileParam,
-- GetParticleMemberParts, AccumulateInitStream, AccumulateAnimStream,
-- CreateParticles, SetRendererOption1, _SetTexture, ParticleMemberMT and
-- the f... generators) are set by the system before this runs.

kBlendNormal = 0
kBlendOpaque = 1
kBlendAdditiveAlpha = 2
kBlendSubtractive = 3
kBlendMode = "blendmode"

-- The standard members, laid out as the 2D renderer reads a record.
pPosition = Allocate(2)
pUp = Allocate(2)
pScale = Allocate(1)
pColor = Allocate(4)
pFrame = Allocate(1)

ValueMT = {}

-- A value tree: a command and its argument values.
function CreateValue(name, args)
  t = { cmd = name, params = args }
  setmetatable(t, ValueMT)
  return t
end

-- Arithmetic and comparisons on members and value trees build value trees.
-- Lua turns the results of <, <=, > and >= into booleans, so scripts compare
-- with fLess, fLessEqual, fGreater and fGreaterEqual instead.
local operators = {
  __lt = "lt", __le = "le", __add = "add", __sub = "sub",
  __div = "div", __mul = "mul", __unm = "unm",
}
for event, command in pairs(operators) do
  local name = command
  local method = function(...) return CreateValue(name, arg) end
  ValueMT[event] = method
  ParticleMemberMT[event] = method
end

-- member[i] reads float i of the member; any other key finds a method.
ParticleMemberMT.__index = function(member, key)
  if type(key) == "number" then
    base, size = GetParticleMemberParts(member)
    return CreateValue("index", { base, key })
  end
  return ParticleMemberMT[key]
end

-- member:Init(value): every new particle sets the member to the value.
ParticleMemberMT.Init = function(member, value)
  base, size = GetParticleMemberParts(member)
  CompileParameters({ CreateValue("assign", { value, base, size }) })
  AccumulateInitStream()
end

-- member:Anim(value): every live particle sets the member each step.
ParticleMemberMT.Anim = function(member, value)
  base, size = GetParticleMemberParts(member)
  CompileParameters({ CreateValue("assign", { value, base, size }) })
  AccumulateAnimStream()
end

function fGreater(a, b) return fLess(b, a) end
function fGreaterEqual(a, b) return fLessEqual(b, a) end

-- A statement on its own runs on every live particle each step, whichever
-- of the two is used; a member's Init is what runs once per new particle.
function Init(statement)
  CompileParameters({ statement })
  AccumulateAnimStream()
end

function Anim(statement)
  CompileParameters({ statement })
  AccumulateAnimStream()
end

-- Compiles each element of the list and returns their declared sizes. The
-- list is local while it fills: compiling an element compiles its own
-- arguments first, which would replace a global list half-way. The global
-- `sizes` is the last list compiled, as scripts may read it.
function CompileParameters(list)
  local declared = {}
  table.foreachi(list, function(i, value) declared[i] = CompileParam(value) end)
  sizes = declared
  return declared
end

-- Creates particles, then lets the effect's Create do what it wants to.
function Spawn(n)
  CreateParticles(n)
  Create()
end

function Vec2(x, y) return setmetatable({ x, y }, ValueMT) end
function Vec3(x, y, z) return setmetatable({ x, y, z }, ValueMT) end
function Color(r, g, b, a) return setmetatable({ r, g, b, a }, ValueMT) end

function SetBlendMode(mode)
  SetRendererOption1(kBlendMode, mode)
end

-- A function f(rate, ms) giving the number of particles to create for a
-- rate per second over ms milliseconds, carrying the remainder.
function NewParticleGenerator()
  local accumulated = 0
  ParticlesPerSecond = function(rate, ms)
    -- A rate of zero or less creates nothing (and would divide by zero).
    if not (rate > 0) then return 0 end
    accumulated = accumulated + ms
    local count = math.floor(accumulated / 1000 * rate)
    accumulated = accumulated - math.floor(count * 1000 / rate)
    return count
  end
  return ParticlesPerSecond
end

-- A function g(dt) that turns true on the first call after the countdown
-- of the seconds has fallen below zero.
function NewTimeout(seconds)
  local d = seconds
  return function(dt)
    if d < 0 then return true end
    d = d - dt
    return false
  end
end

function SetTexture(name)
  _SetTexture(name)
end

function RequireVelocity()
  if not pVelocity then
    pVelocity = Allocate(2)
  end
end

-- The velocity grows by accel pixels per second along y every step; the
-- effect moves the position by the velocity itself.
function SetUpGravity(accel)
  RequireVelocity()
  pVelocity:Anim(pVelocity + fTimeScale(Vec2(0, accel)))
end

-- The per-frame hook; an effect script replaces it.
function Update()
end
