; Roads that meet themselves, and the turns forbidden where they do.

[IMG ID]
ID=70000004
Name=Junctions
CodePage=1252
Routing=Y
Levels=3
Level0=24
Level1=21
Level2=18
Zoom0=0
Zoom1=1
Zoom2=2
[END-IMG ID]

[Restrict]
Nod=10
TraffPoints=12,10,20
TraffRoads=1,2
Time=
[END-Restrict]

[Restrict]
Nod=10
TraffPoints=20,10,11
TraffRoads=2,1
Time=
[END-Restrict]

[Restrict]
Nod=10
TraffPoints=20,10,12
TraffRoads=8,1
Time=
[END-Restrict]

[Restrict]
Nod=2
TraffPoints=4,2,9
TraffRoads=3,4
Time=
[END-Restrict]

[Restrict]
Nod=2
TraffPoints=9,2,3
TraffRoads=4,3
Time=
[END-Restrict]

[Restrict]
Nod=2
TraffPoints=9,2,4
TraffRoads=4,3
Time=
[END-Restrict]

[Restrict]
Nod=31
TraffPoints=33,31,35
TraffRoads=5,6
Time=
[END-Restrict]

[Restrict]
Nod=31
TraffPoints=30,31,34
TraffRoads=5,5
Time=
[END-Restrict]

[Restrict]
Nod=41
TraffPoints=40,41,43
TraffRoads=9,10
Time=
[END-Restrict]

[Restrict]
Nod=51
TraffPoints=50,51,53
TraffRoads=11,13
Time=
[END-Restrict]

[Restrict]
Nod=51
TraffPoints=52,51,53
TraffRoads=12,13
Time=
[END-Restrict]

[POLYLINE]
Type=0x06
Label=Ring
RoadID=1
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(50.00000,10.00000),(50.00100,10.00100),(50.00000,10.00200),(50.00000,10.00000)
Nod1=0,10,0
Nod2=1,11,0
Nod3=2,12,0
Nod4=3,10,0
[END]

[POLYLINE]
Type=0x06
Label=Side
RoadID=2
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(50.00000,10.00000),(49.99950,9.99950),(49.99900,9.99900)
Nod1=0,10,0
Nod2=2,20,0
[END]

[POLYLINE]
Type=0x06
Label=Stem
RoadID=3
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(50.01000,10.00000),(50.01100,10.00000),(50.01200,10.00100),(50.01200,9.99900),(50.01100,10.00000)
Nod1=0,1,0
Nod2=1,2,0
Nod3=2,3,0
Nod4=3,4,0
Nod5=4,2,0
[END]

[POLYLINE]
Type=0x06
Label=Branch
RoadID=4
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(50.01100,10.00000),(50.01100,10.00100),(50.01100,10.00200)
Nod1=0,2,0
Nod2=2,9,0
[END]

[POLYLINE]
Type=0x06
Label=Eight
RoadID=5
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(50.02000,10.00000),(50.02100,10.00100),(50.02200,10.00000),(50.02200,10.00200),(50.02100,10.00100),(50.02000,10.00200)
Nod1=0,30,0
Nod2=1,31,0
Nod3=2,32,0
Nod4=3,33,0
Nod5=4,31,0
Nod6=5,34,0
[END]

[POLYLINE]
Type=0x06
Label=Spur
RoadID=6
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(50.02100,10.00100),(50.02100,10.00300)
Nod1=0,31,0
Nod2=1,35,0
[END]

[POLYLINE]
Type=0x06
Label=Side
RoadID=8
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(50.00000,10.00000),(49.99950,9.99950),(49.99900,9.99900)
Nod1=0,10,0
Nod2=2,20,0
[END]

[POLYLINE]
Type=0x06
Label=Avenue
RoadID=9
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(50.03000,10.00000),(50.03100,10.00000),(50.03200,10.00000)
Nod1=0,40,0
Nod2=1,41,0
Nod3=2,42,0
Data1=(50.03000,10.00000),(50.03200,10.00000)
[END]

[POLYLINE]
Type=0x06
Label=Lane
RoadID=10
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(50.03100,10.00000),(50.03100,10.00100)
Nod1=0,41,0
Nod2=1,43,0
[END]

[POLYLINE]
Type=0x06
Label=East
RoadID=11
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(50.04000,10.00000),(50.04000,10.00100)
Nod1=0,50,0
Nod2=1,51,0
[END]

[POLYLINE]
Type=0x06
Label=East
RoadID=12
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(50.04000,10.00100),(50.04000,10.00200)
Nod1=0,51,0
Nod2=1,52,0
[END]

[POLYLINE]
Type=0x06
Label=North
RoadID=13
RouteParam=3,0,0,0,0,0,0,0,0,0,0,0
Data0=(50.04000,10.00100),(50.04100,10.00100)
Nod1=0,51,0
Nod2=1,53,0
[END]

[POLYGON]
Type=0x17
Label=Park
Data0=(50.005,10.005),(50.006,10.005),(50.006,10.006),(50.005,10.006)
[END]

[POLYGON]
Type=0x17
Label=Park
Data0=(50.0055,10.0055),(50.0065,10.0055),(50.0065,10.0065),(50.0055,10.0065)
[END]

