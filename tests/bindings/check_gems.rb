# frozen_string_literal: true

# Each gem as RubyGems itself reads it: its checksums and format
# (Gem::Package#verify, as gem install does), its files unpacked as gem
# unpacks them, its metadata valid and without a warning against them
# (validate, as gem build runs it; but the homepage, which waits for the
# project's address), the platform of its row, its one dependency and
# the licence's text.
#   ruby check_gems.rb DIST VERSION LICENSE PLATFORM...
require 'rubygems/package'
require 'stringio'
require 'tmpdir'

# What validate warns of, but the homepage.
def warnings(meta, dir)
  said = StringIO.new
  Gem::DefaultUserInteraction.use_ui(Gem::StreamUI.new(StringIO.new, said, said, false)) do
    Dir.chdir(dir) { meta.validate }
  end
  said.string.lines.grep(/WARNING/).grep_v(/no homepage specified|See .* for help/)
end

# Where the metadata or the files, unpacked in dir, are not the row's.
def mismatches(meta, gem, dir, license)
  [("platform #{meta.platform}" if meta.platform.to_s != gem),
   ("licenses #{meta.licenses}" if meta.licenses != ['MIT']),
   ("needs #{meta.dependencies.map(&:to_s)}" if meta.dependencies.map(&:name) != ['ffi']),
   ('no LICENSE, or another text' if File.read("#{dir}/LICENSE") != File.read(license))].compact
end

# The faults found in one gem.
def faults(path, gem, license)
  package = Gem::Package.new(path)
  package.verify
  Dir.mktmpdir do |dir|
    package.extract_files(dir)
    meta = package.spec
    warnings(meta, dir).map(&:strip) + mismatches(meta, gem, dir, license)
  end
rescue Gem::Exception, Errno::ENOENT => e
  [e.message]
end

# Each form's gem platform (forms.txt's ruby column, as the test reads it).
dist, version, license, *platforms = ARGV
failed = 0
platforms.each do |gem|
  name = "getsize-#{version}-#{gem}.gem"
  found = faults(File.join(dist, name), gem, license)
  found.each { |fault| puts "FAIL: #{name}: #{fault}" }
  puts "ok: #{name}" if found.empty?
  failed += 1 unless found.empty?
end
puts "gems: #{failed} failed"
