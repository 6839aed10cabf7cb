# frozen_string_literal: true

# The hosts page's use of the gem, as printed there: ruby ruby_use.rb
require 'getsize'
size = Getsize.get_size('data.bin')   # a String or a Pathname
puts "not found, error #{Getsize.last_error}" if size == -1
