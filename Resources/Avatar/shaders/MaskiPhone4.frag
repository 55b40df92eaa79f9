// Keeps a garment piece where its mask is not transparent, less three pixels at the mask's left and right edges.
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
uniform vec2 u_texSize;
uniform vec2 u_maskSize;
uniform vec2 u_offset; // of the mask from the piece, in pixels

float maskAt(vec2 pixel)
{
    return texture2D(u_mask, pixel / u_maskSize).a;
}

void main()
{
    vec4 color = texture2D(u_texture, v_texCoord);
    if (color.a == 0.0)
        discard;
    vec2 pixel = v_texCoord * u_texSize - u_offset;
    vec2 margin = vec2(3.0, 0.0);
    float kept = min(maskAt(pixel), min(maskAt(pixel - margin), maskAt(pixel + margin)));
    gl_FragColor = kept > 0.0 ? color : vec4(color.rgb, 0.0);
}
