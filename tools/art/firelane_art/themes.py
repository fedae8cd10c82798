"""Four tile themes, two colourways each (sprite sets 00 and 01)."""

CITY = [
    dict(name="city park", texture="grass", ground="#86cf6a", ground_dark="#5fae4c", road_style="asphalt",
         road="#4b5263", kerb="#c9ccd6", line="#f4f4f4", dash="#ffd23f", metal="#9aa4b8", pad="#d7dae2",
         brick="#d9694a", slot="#3d4a3a", props=["bush", "flower", "bush", "cone"], prop1="#3f9a44", prop2="#ff6f91"),
    dict(name="city plaza", texture="paving", ground="#e6d7b4", ground_dark="#cbb98f", road_style="asphalt",
         road="#454b5c", kerb="#b7bac6", line="#f4f4f4", dash="#ffffff", metal="#8f98ad", pad="#cfd3dc",
         brick="#c95c44", slot="#4a4538", props=["planter", "cone", "flower", "planter"], prop1="#ffcf4a", prop2="#ff6f91"),
]

COUNTRY = [
    dict(name="meadow", texture="grass", ground="#a3d85f", ground_dark="#7fb845", road_style="dirt",
         road="#c8915a", kerb="#8d5f36", rut="#a87444", dash="#e9c49a", metal="#a39a8a", pad="#d9c7a3",
         brick="#b5573a", slot="#3f4a2c", props=["tree", "flower", "hay", "rock"], prop1="#3f9a44", prop2="#f3d04a"),
    dict(name="harvest", texture="field", ground="#efc25a", ground_dark="#d39c32", road_style="dirt",
         road="#b9794a", kerb="#7a4a2a", rut="#98603a", dash="#e2b88a", metal="#a0917b", pad="#e8d6ae",
         brick="#a9472f", slot="#4d3d22", props=["hay", "tree", "rock", "hay"], prop1="#e0782c", prop2="#f7e07a"),
]

SNOW = [
    dict(name="snowfield", texture="snow", ground="#dcebf7", ground_dark="#b9d3ea", road_style="snow",
         road="#687b97", kerb="#ffffff", line="#c3d2e4", dash="#eef6ff", metal="#8fa3bf", pad="#f2f6fb",
         brick="#c8604c", slot="#334259", props=["pine", "snowman", "pine", "rock"], prop1="#3d8a6a", prop2="#a9bfd8"),
    dict(name="glacier", texture="snow", ground="#a9cdea", ground_dark="#84b2db", road_style="snow",
         road="#5e7395", kerb="#eaf4ff", line="#a9bdd6", dash="#ffffff", metal="#7f95b8", pad="#e2ecf7",
         brick="#b4574a", slot="#26334d", props=["pine", "rock", "snowman", "pine"], prop1="#2f6f63", prop2="#d5e4f3"),
]

NEON = [
    dict(name="neon blue", texture="neon", ground="#262b57", ground_dark="#3c4590", road_style="neon",
         road="#14162c", kerb="#0b0c1a", line="#39e6ff", dash="#ff4fd8", metal="#b3bdf0", pad="#3a3f70",
         brick="#8a3a7a", slot="#0f1126", props=["diamond", "diamond", "cone"], prop1="#ffe45c", prop2="#39e6ff"),
    dict(name="neon purple", texture="neon", ground="#351f52", ground_dark="#5b3590", road_style="neon",
         road="#160f26", kerb="#0a0714", line="#7dff6a", dash="#ffb13d", metal="#c3a8ea", pad="#4a3470",
         brick="#8d3357", slot="#130b22", props=["diamond", "diamond", "cone"], prop1="#ff5fc8", prop2="#7dff6a"),
]

THEMES = {"Tiles0": CITY, "Tiles1": COUNTRY, "Tiles2": SNOW, "Tiles3": NEON}
