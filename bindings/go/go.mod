module getsize

go 1.19
