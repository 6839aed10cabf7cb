# frozen_string_literal: true

# The gem takes a path as a String of any encoding and as a Pathname
# alike, refuses a NUL inside and what is no path, and leaves no error of
# an earlier call in last_error: 0 after a success, and after a failure
# the error of that failure, in each thread and fiber its own.
# ruby ruby_kinds.rb, in the host table's folder.
require 'getsize'
require 'pathname'

failures = 0
fail = lambda do |message|
  puts "FAIL: #{message}"
  failures += 1
end
['plain.txt', 'café.txt', '日本語.txt', 'two_gib', 'no-such-file'].each do |name|
  answers = [name, name.b, name.encode('UTF-16LE'), Pathname(name)].map { |p| Getsize.get_size(p) }
  fail.call("#{name}: String, binary, UTF-16 and Pathname give #{answers}") if answers.uniq.size != 1
end
{ "plain.txt\0.txt" => ArgumentError, "plain.txt\0".b => ArgumentError,
  42 => TypeError, nil => TypeError }.each do |bad, error|
  Getsize.get_size(bad)
  fail.call("#{bad.inspect} was passed")
rescue error
  nil
end
# ENOTDIR first, so that an error left over shows.
[['plain.txt', 0], ['no-match-*.none', 2], ['no-such-file', 2]].each do |path, want|
  Getsize.get_size('plain.txt/x')
  Getsize.get_size(path)
  fail.call("last_error is #{Getsize.last_error} after #{path}, not #{want}") if Getsize.last_error != want
end
{ 'thread' => -> { Thread.new { Getsize.get_size('no-such-file') }.join },
  'fiber' => -> { Fiber.new { Getsize.get_size('no-such-file') }.resume } }.each do |kind, other|
  Getsize.get_size('plain.txt/x')
  other.call
  fail.call("another #{kind}'s error, #{Getsize.last_error}, is this one's") if Getsize.last_error != 20
end
puts "path kinds: #{failures} failed"
