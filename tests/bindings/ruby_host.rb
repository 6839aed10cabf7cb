# frozen_string_literal: true

# The host table through the gem: ruby ruby_host.rb PATH...
require 'getsize'

ARGV.each do |path|
  size = Getsize.get_size(path)
  case size
  when -1 then puts "#{path}: not found (error #{Getsize.last_error})"
  when Getsize::AT_LEAST_4_GIB_LESS_2 then puts "#{path}: 4 GiB - 2 bytes or more"
  else puts "#{path}: #{size} bytes"
  end
rescue EncodingError
  puts "#{path}: not in the ANSI code page"
end
