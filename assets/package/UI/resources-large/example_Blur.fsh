// Gaussian blur over a square of blurRadius pixels on each side of the point, with
// sampleNum x sampleNum samples (at most 16 x 16). resolution is the texture's size in
// pixels, to turn pixel offsets into texture coordinates.
precision mediump float;

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D u_texture;
uniform vec2 resolution;
uniform float blurRadius;
uniform float sampleNum;

const int MAX_SAMPLES = 16;

void main() {
    float samples = min(sampleNum, float(MAX_SAMPLES));
    if (blurRadius <= 0.0 || samples < 2.0) {
        gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
        return;
    }
    vec2 pixel = 1.0 / resolution;
    float spacing = 2.0 * blurRadius / (samples - 1.0);
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int i = 0; i < MAX_SAMPLES; ++i) {
        if (float(i) >= samples) break;
        for (int j = 0; j < MAX_SAMPLES; ++j) {
            if (float(j) >= samples) break;
            vec2 offset = vec2(float(i), float(j)) * spacing - blurRadius;
            float weight = exp(-dot(offset, offset) / (blurRadius * blurRadius));
            sum += texture2D(u_texture, v_texCoord + offset * pixel) * weight;
            weights += weight;
        }
    }
    gl_FragColor = v_fragmentColor * (sum / weights);
}
