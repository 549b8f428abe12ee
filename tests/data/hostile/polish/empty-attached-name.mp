[IMG ID]
ID=1
Name=Empty attachment
[END-IMG ID]
;@FILE,""
[POI]
Type=0x2f06
Data0=(55.75,37.62)
[END]
