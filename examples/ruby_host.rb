# frozen_string_literal: true

# ruby_host: GetSize from Ruby through the ffi gem.
#
#   ruby ruby_host.rb LIBRARY PATH...
require 'ffi'

# The library by the path given: "libgetsize.so.1" by name, getsize.dll,
# or a full path.
module Host
  extend FFI::Library
  ffi_lib ARGV.shift
  attach_function :GetSize, [:string], :int32 # cdecl, also on 32-bit Windows
end

ARGV.each do |path| # a Ruby String is bytes, passed as they are
  size = Host.GetSize(path)
  case size
  when -1 # errno (GetLastError) means something after -1 only
    puts "#{path}: not found (error #{FFI.errno})"
  when -2 # 4 GiB - 2 exactly, or larger
    puts "#{path}: 4 GiB - 2 bytes or more"
  else # the exact size is unsigned
    puts "#{path}: #{size & 0xFFFFFFFF} bytes"
  end
end
