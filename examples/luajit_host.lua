-- luajit_host: GetSize from LuaJIT through its FFI.
--
--   luajit luajit_host.lua LIBRARY PATH...
local ffi = require("ffi")

ffi.cdef [[
int32_t GetSize(const char *path);
]]

-- "libgetsize.so.1" by name (plain "getsize" wants the -dev link
-- libgetsize.so), "getsize" for getsize.dll, or a full path.
local lib = ffi.load(arg[1])

for i = 2, #arg do
  local path = arg[i] -- a Lua string is bytes, passed as they are
  if path:find("\0", 1, true) then
    -- A NUL would end the C string early, naming another entry: refused,
    -- as every package refuses it.
    print(("%q: holds a NUL"):format(path))
  else
    local size = lib.GetSize(path)
    if size == -1 then -- errno (GetLastError) means something after -1 only
      print(("%s: not found (error %d)"):format(path, ffi.errno()))
    elseif size == -2 then -- 4 GiB - 2 exactly, or larger
      print(("%s: 4 GiB - 2 bytes or more"):format(path))
    else -- Lua numbers are signed: 2 GiB and up need the unsigned cast
      print(("%s: %d bytes"):format(path, tonumber(ffi.cast("uint32_t", size))))
    end
  end
end
