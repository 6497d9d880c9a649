-- Registrations, each with a device id of its own.
dofile(os.getenv("LINDREL_BENCH_DIR") .. "/common.lua")

local counter = 0

function request()
  counter = counter + 1
  local body = string.format(
    '{"app_version":"1.0.0","app_platform":"0","device_udid":"bench-%d-%d","app_id":"SolitaireLindrel"}',
    id, counter)
  return wrk.format("POST", "/auth/registerdevice/", {["Content-Type"] = "application/json"}, body)
end
