; A turn restriction over a via road, and restrictions that spare some traffic.

[IMG ID]
ID=70000005
Name=Via roads
CodePage=1252
Routing=Y
Levels=2
Level0=24
Level1=18
Zoom0=0
Zoom1=1
[END-IMG ID]

[Restrict]
Nod=701
TraffPoints=709,701,702,703
TraffRoads=81,8,80
RestrParam=0,0,0,0,0,0,0,1
Time=
[END-Restrict]

[Restrict]
Nod=702
TraffPoints=701,702,704
TraffRoads=8,82
Time=
[END-Restrict]

[Restrict]
Nod=702
TraffPoints=705,702,701
TraffRoads=83,8
RestrParam=1,0,0,0,0,0,0,0
Time=
[END-Restrict]

[POLYLINE]
Type=0x06
Label=West
RoadID=81
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(51.00000,10.00000),(51.00000,10.00100)
Nod1=0,709,0
Nod2=1,701,0
[END]

[POLYLINE]
Type=0x06
Label=Link
RoadID=8
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(51.00000,10.00100),(51.00000,10.00200)
Nod1=0,701,0
Nod2=1,702,0
[END]

[POLYLINE]
Type=0x06
Label=North
RoadID=80
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(51.00000,10.00200),(51.00100,10.00200)
Nod1=0,702,0
Nod2=1,703,0
[END]

[POLYLINE]
Type=0x06
Label=South
RoadID=82
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(51.00000,10.00200),(50.99900,10.00200)
Nod1=0,702,0
Nod2=1,704,0
[END]

[POLYLINE]
Type=0x06
Label=East
RoadID=83
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(51.00000,10.00200),(51.00000,10.00300)
Nod1=0,702,0
Nod2=1,705,0
[END]

[POLYLINE]
Type=0x06
Label=Yard
RoadID=84
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(51.00000,10.00100),(50.99900,10.00100)
Nod1=0,701,0
Nod2=1,706,0
[END]

