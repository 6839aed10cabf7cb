# frozen_string_literal: true

# One gem per platform, as Ruby's native gems ship: build.sh writes the
# version, the platform and its one library in place of the @NAMES@.
Gem::Specification.new do |s|
  s.name = 'getsize'
  s.version = '@VERSION@'
  s.platform = '@PLATFORM@'
  s.authors = ['the getsize developers']
  s.summary = "A file's size through the platform's directory search"
  s.description = <<~TEXT
    The size of the first entry that a path names: a plain path, or a path
    whose last component is a pattern with * and ?. Each platform's gem
    holds the one library that platform runs, loaded through the ffi gem.
  TEXT
  s.license = 'MIT'
  s.required_ruby_version = '>= 2.7'
  s.files = ['LICENSE', 'README.md', 'lib/getsize.rb',
             'lib/getsize/@LIBRARY@']
  s.extra_rdoc_files = ['README.md']
  s.add_dependency 'ffi', '~> 1.15'
  s.metadata['rubygems_mfa_required'] = 'true'
end
