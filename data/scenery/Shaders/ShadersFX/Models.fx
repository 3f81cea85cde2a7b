// Model lighting of the day
float modelBrightness = #ModelBrightness#;
float grassBrightness = #GrassBrightness#;
