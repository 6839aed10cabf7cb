# frozen_string_literal: true

# One gem per platform, as Ruby's native gems ship: build.sh writes the
# version, the platform and its one library in place of the @NAMES@.
Gem::Specification.new do |spec|
  spec.name = 'getsize'
  spec.version = '@VERSION@'
  spec.platform = '@PLATFORM@'
  spec.authors = ['the getsize developers']
  spec.summary = "A file's size through the platform's directory search"
  spec.description = <<~TEXT
    The size of the first entry that a path names: a plain path, or a path
    whose last component is a pattern with * and ?. Each platform's gem
    holds the one library that platform runs, loaded through the ffi gem.
  TEXT
  spec.license = 'MIT'
  spec.required_ruby_version = '>= 2.7'
  spec.files = ['LICENSE', 'README.md', 'lib/getsize.rb',
                'lib/getsize/@LIBRARY@']
  spec.extra_rdoc_files = ['README.md']
  spec.add_dependency 'ffi', '~> 1.15'
  spec.metadata['rubygems_mfa_required'] = 'true'
end
