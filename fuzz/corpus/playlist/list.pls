[playlist]
File1=a.mp3
Title1=One
File2=http://x/b.mp3
NumberOfEntries=2
Version=2
