# frozen_string_literal: true

require 'ffi'

# A file's size through the platform's directory search: the library of
# this gem's platform, beside this file, through the ffi gem.
module Getsize
  # The result for an entry of 4 GiB - 2 bytes or more.
  AT_LEAST_4_GIB_LESS_2 = -2

  WINDOWS = FFI::Platform.windows?
  private_constant :WINDOWS

  # The one library of this gem's platform.
  module Library
    extend FFI::Library
    path = File.join(__dir__, 'getsize', WINDOWS ? 'getsize.dll' : 'libgetsize.so.1')
    begin
      ffi_lib path
      # cdecl on 32-bit Windows too.
      attach_function :GetSize, [:string], :int32
    rescue LoadError => e
      # Another platform's gem, which gem install takes from a file
      # unasked, fails here for reasons hard to read (a musl library on
      # glibc: ffi reads glibc's libc.so for musl's and finds no GetSize).
      raise LoadError, "#{path} does not load here: this is the " \
                       "#{Gem.loaded_specs['getsize']&.platform} gem, this Ruby's platform " \
                       "#{Gem::Platform.local} (#{e.message})"
    end
  end
  private_constant :Library

  if WINDOWS
    # The ANSI code page's conversion, through KERNEL32's own.
    module AnsiCodePage
      extend FFI::Library
      ffi_lib 'kernel32'
      ffi_convention :stdcall
      attach_function :GetACP, [], :uint32
      attach_function :WideCharToMultiByte,
                      %i[uint32 uint32 pointer int32 pointer int32 pointer pointer], :int32
      CP_UTF8 = 65_001
      WC_NO_BEST_FIT_CHARS = 0x400

      # Strictly: a character the ANSI code page cannot spell is refused,
      # not turned into '?' or a look-alike, which the search would read
      # as a wildcard or another name; so are bytes that are no text in
      # the String's own encoding (a lone surrogate among them).
      def self.bytes(path)
        unless path.valid_encoding?
          raise Encoding::InvalidByteSequenceError, "not valid #{path.encoding}: #{path.inspect}"
        end
        # The UTF-8 code page takes no flags, and loses nothing.
        return path.encode(Encoding::UTF_8) if GetACP() == CP_UTF8

        convert("#{path}\0".encode(Encoding::UTF_16LE)) ||
          raise(Encoding::UndefinedConversionError, "not in the ANSI code page: #{path}")
      end

      # The bytes of wide (UTF-16, its NUL last) in the ANSI code page, or
      # nil where a character had to be replaced.
      def self.convert(wide)
        room = wide.bytesize + 1 # two bytes a character at most
        ansi = FFI::MemoryPointer.new(:char, room)
        used_default = FFI::MemoryPointer.new(:int32)
        units = FFI::MemoryPointer.new(:uint16, wide.bytesize / 2).put_bytes(0, wide)
        n = WideCharToMultiByte(0, WC_NO_BEST_FIT_CHARS, units, wide.bytesize / 2, ansi, room,
                                nil, used_default)
        ansi.read_bytes(n - 1) unless n.zero? || used_default.read_int32 != 0
      end
    end
    private_constant :AnsiCodePage
  end

  class << self
    # The size of the first entry that path (a String, or anything with
    # to_path) names: -1 when there is none (see last_error), -2 for
    # 4 GiB - 2 bytes or more, any other size unsigned.
    def get_size(path)
      # Most paths are Strings in an encoding that spells ASCII as ASCII,
      # which go as they are with no further call.
      bytes = path.is_a?(String) && !WINDOWS && path.encoding.ascii_compatible? ? path : path_bytes(path)
      size = Library.GetSize(bytes)
      # Read at once: the next call through ffi saves its own. Kept for the
      # fiber, as Thread#[] keeps it: a thread's other fibers, which may run
      # between a call and its last_error, keep their own.
      Thread.current[:getsize_last_error] = size == -1 ? saved_error : 0
      size >= -2 ? size : size & 0xFFFFFFFF
    end

    # errno (GetLastError() on Windows) as this fiber's last get_size
    # left it: why, after -1 (the library sets it with every -1); 0 after a
    # size.
    def last_error
      Thread.current[:getsize_last_error] || 0
    end

    private

    def saved_error
      return FFI::LastError.winapi_error if WINDOWS && FFI::LastError.respond_to?(:winapi_error)

      FFI::LastError.error
    end

    # The bytes to pass: on Linux a String's own bytes, as Ruby's File
    # passes them; on Windows a String converted to the ANSI code page,
    # and a binary (ASCII-8BIT) one as it is. ffi's :string refuses a NUL
    # inside (ArgumentError).
    def path_bytes(path)
      path = path_string(path)
      return path unless WINDOWS && path.encoding != Encoding::BINARY

      AnsiCodePage.bytes(path)
    end

    # As Ruby's File reads a path: a String or what has to_path, in the
    # file system's encoding where its own is no superset of ASCII
    # (UTF-16).
    def path_string(path)
      path = path.to_path if !path.is_a?(String) && path.respond_to?(:to_path)
      raise TypeError, 'path must be a String or respond to to_path' unless path.is_a?(String)
      return path if path.encoding.ascii_compatible?

      path.encode(Encoding.find('filesystem'))
    end
  end
end
