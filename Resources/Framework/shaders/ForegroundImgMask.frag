// Cuts a foreground out of its picture: white in the mask is removed, black is kept.
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;

void main()
{
    vec3 mask = texture2D(u_mask, v_texCoord).rgb;
    if (all(greaterThan(mask, vec3(0.95))))
        discard;
    gl_FragColor = vec4(texture2D(u_texture, v_texCoord).rgb - mask, 1.0 - (mask.r + mask.g + mask.b) / 3.0);
}
