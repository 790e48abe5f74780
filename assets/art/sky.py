"""The stage map's sky, the background of its scroll view: a soft gradient with a
warm sun glow and puffy clouds lit from above.

The picture is stretched to the screen and does not scroll, so it needs no seams.
Clouds are unions of circles shaded as a height field; the random layout is seeded,
so every build paints the same sky.
"""

import numpy as np
from PIL import Image, ImageFilter

WIDTH, HEIGHT = 1280, 720
SEED = 20240611
INPUTS = []

SKY = [(0.0, (62, 150, 232)), (0.45, (120, 192, 246)), (0.78, (188, 228, 252)), (1.0, (250, 240, 222))]
LIGHT = np.array([-0.35, -0.75, 0.56])
LIGHT = LIGHT / np.linalg.norm(LIGHT)


def gradient():
    t = (np.arange(HEIGHT) + 0.5) / HEIGHT
    cols = np.stack([np.interp(t, [p for p, _ in SKY], [c[i] for _, c in SKY]) for i in range(3)], axis=-1)
    img = np.broadcast_to(cols[:, None, :], (HEIGHT, WIDTH, 3)).copy()
    ys, xs = np.mgrid[0:HEIGHT, 0:WIDTH]
    # A warm glow around the sun, and a gentle brightening towards the horizon.
    d = np.hypot(xs - 1010.0, (ys - 120.0) * 1.1)
    glow = np.exp(-(d / 260.0) ** 2)
    img = img + (np.array([255, 246, 214]) - img) * glow[..., None] * 0.75
    halo = np.exp(-(d / 70.0) ** 2)
    img = img + (np.array([255, 252, 236]) - img) * halo[..., None] * 0.9
    return img


def cloud_circles(rng, cx, base, width):
    """Bumps along the top of a cloud whose flat bottom lies at base."""
    circles = []
    n = max(3, int(width / 42))
    for i in range(n):
        t = (i + 0.5) / n
        hump = np.sin(np.pi * t)
        r = width * (0.10 + 0.13 * hump) * rng.uniform(0.85, 1.15)
        x = cx - width / 2 + width * t + rng.uniform(-8, 8)
        y = base - r * rng.uniform(0.35, 0.6) - width * 0.10 * hump
        circles.append((x, y, r))
    for _ in range(n // 2):
        r = width * rng.uniform(0.16, 0.22)
        x = cx + rng.uniform(-0.25, 0.25) * width
        circles.append((x, base - r * 0.9 - width * 0.12, r))
    return circles


def paint_cloud(img, circles, base, haze, opacity):
    x0 = int(max(0, min(x - r for x, y, r in circles) - 16))
    x1 = int(min(WIDTH, max(x + r for x, y, r in circles) + 16))
    y0 = int(max(0, min(y - r for x, y, r in circles) - 16))
    y1 = int(min(HEIGHT, base + 8))
    if x1 <= x0 or y1 <= y0:
        return
    ys, xs = np.mgrid[y0:y1, x0:x1].astype(float) + 0.5
    # Smooth maximum of the bumps' heights: creases between bumps soften, bumps stay.
    k = 4.0
    acc_h = np.zeros(xs.shape)
    acc_d = np.zeros(xs.shape)
    for cx, cy, r in circles:
        dist = np.hypot(xs - cx, ys - cy)
        h = np.sqrt(np.maximum(r * r - dist * dist, 0.0))
        acc_h += np.exp((h - r) / k) * (h > 0)
        acc_d += np.exp(-(dist - r) / 2.0)
    height = np.where(acc_h > 0, k * np.log(np.maximum(acc_h, 1e-30)), 0.0)
    height = np.maximum(height - height.min(), 0.0)
    sd = -2.0 * np.log(np.maximum(acc_d, 1e-30))
    mean_r = float(np.mean([r for _, _, r in circles]))
    gy, gx = np.gradient(height)
    normal = np.stack([-gx, -gy, np.ones_like(gx)], axis=-1)
    normal /= np.linalg.norm(normal, axis=-1, keepdims=True)
    diffuse = np.clip(normal @ LIGHT, 0.0, 1.0)
    alpha = np.clip(0.5 - sd / 1.5, 0.0, 1.0)
    alpha *= np.clip((base - ys) / 10.0, 0.0, 1.0)
    low = np.clip((ys - (base - 0.9 * mean_r)) / (0.9 * mean_r), 0.0, 1.0)
    light_col = np.array([255.0, 255.0, 255.0])
    shade_col = np.array([186.0, 204.0, 236.0])
    shade = np.clip(0.25 + 0.85 * diffuse - 0.30 * low, 0.0, 1.0)[..., None]
    col = shade_col + (light_col - shade_col) * shade
    sky = img[y0:y1, x0:x1]
    col = col + (sky - col) * haze
    a = alpha[..., None] * opacity
    img[y0:y1, x0:x1] = sky + (col - sky) * a


def clouds(img):
    rng = np.random.RandomState(SEED)
    # Far clouds first (small, hazy), near clouds last (big, crisp).
    layout = [
        (180, 250, 150, 0.30, 0.80), (640, 200, 120, 0.35, 0.75), (1180, 280, 160, 0.30, 0.80),
        (420, 330, 170, 0.22, 0.88), (900, 360, 190, 0.22, 0.88),
        (140, 520, 300, 0.15, 0.95), (700, 560, 340, 0.12, 0.97), (1160, 500, 280, 0.15, 0.95),
        (360, 120, 110, 0.30, 0.80), (1010, 640, 260, 0.10, 0.97),
    ]
    for cx, base, width, haze, opacity in layout:
        paint_cloud(img, cloud_circles(rng, cx, base, width), base, haze, opacity)


def sky():
    img = gradient()
    clouds(img)
    picture = Image.fromarray(np.clip(np.round(img), 0, 255).astype(np.uint8), "RGB")
    return picture.filter(ImageFilter.GaussianBlur(0.6)).convert("RGBA")


PICTURES = {
    "UI/resources-large/asman.png": sky,
}
