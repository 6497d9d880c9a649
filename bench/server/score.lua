-- Score reports, signed in turn with the session tokens of many installations (computed
-- beforehand by make_tokens.py into the file LINDREL_TOKENS names).
dofile(os.getenv("LINDREL_BENCH_DIR") .. "/common.lua")
local tokens = dofile(os.getenv("LINDREL_TOKENS"))

local counter = 0

function init(args)
  counter = id * 7919
end

function request()
  counter = counter + 1
  local token = tokens[(counter % #tokens) + 1]
  local body = string.format(
    '{"deck_id":%d,"deck_type_id":1,"time":125000,"points":1480,"number_suits":2,"moves":211,' ..
    '"platform":"0","success":true,"is_debug":false}', counter % 5000)
  return wrk.format("POST", "/game/solitairelindrel/log/score",
                    {["Content-Type"] = "application/json", ["X-AUTH-TOKEN"] = token}, body)
end
