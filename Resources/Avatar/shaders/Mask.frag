// A mask that also clears the fringe where the mask itself is fading out.
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
uniform vec2 u_texSize;
uniform vec2 u_maskSize;
uniform vec2 u_offset;

const float kClear = 0.005;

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
    float kept = maskAt(pixel);
    if (kept < 1.0) {
        for (int y = -3; y <= 3; y += 3) {
            for (int x = -3; x <= 3; x += 3)
                kept = min(kept, maskAt(pixel + vec2(x, y)));
        }
    }
    gl_FragColor = kept >= kClear ? color : vec4(color.rgb, 0.0);
}
