# frozen_string_literal: true

# The gem against the same call by hand (ffi, as examples/ruby_host.rb
# makes it) and Ruby's own ways, in turns.
#   ruby bindings_ruby.rb LIBRARY FILE PATTERN
require 'ffi'
require 'getsize'

# By hand.
module Hand
  extend FFI::Library
  ffi_lib ARGV[0]
  attach_function :GetSize, [:string], :int32
end

def by_hand(path)
  size = Hand.GetSize(path)
  size >= -2 ? size : size & 0xFFFFFFFF
end

def own_glob(pattern)
  match = Dir.glob(pattern, sort: false).first
  match ? File.size(match) : -1
end

def median(values)
  values.sort[values.size / 2]
end

def clock
  Process.clock_gettime(Process::CLOCK_MONOTONIC, :nanosecond)
end

def check(name, ways, path)
  want = ways['package'].call(path)
  ways.each { |way, call| raise "#{name}: #{way} differs" unless call.call(path) == want }
end

# n calls of each way in every turn, 30 turns after 10 of warming up.
def turns(ways, calls, path)
  runs = ways.transform_values { [] }
  40.times do |turn|
    ways.each do |way, call|
      start = clock
      calls.times { call.call(path) }
      runs[way] << (clock - start).fdiv(calls) if turn >= 10
    end
  end
  runs
end

# The package and each other way in turns: a row per other way, its median
# and the median of the per-turn ratios.
def run(name, calls, path, others)
  ways = { 'package' => ->(p) { Getsize.get_size(p) } }.merge(others)
  check(name, ways, path)
  runs = turns(ways, calls, path)
  others.each_key { |way| row(name, way, runs['package'], runs[way]) }
end

def row(name, way, mine, theirs)
  ratio = median(mine.zip(theirs).map { |p, o| p / o })
  puts ['ruby', name, way, median(mine).round, median(theirs).round, format('%.3f', ratio)].join("\t")
end

file = ARGV[1]
pattern = ARGV[2]
run('plain', 2000, file, { 'by hand (ffi)' => ->(p) { by_hand(p) },
                           'File.size(p)' => ->(p) { File.size(p) } })
run('pattern', 20, pattern, { 'by hand (ffi)' => ->(p) { by_hand(p) },
                              'Dir.glob(pattern, sort: false).first, File.size' => ->(p) { own_glob(p) } })
