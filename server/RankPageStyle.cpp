/*
 * Holds the page's whole style sheet as one constant string, which Render writes into the head, so
 * the browser needs no second request for it. The selectors rely on the class names that Render,
 * Row and Podium write, such as me, gap, heads and p1 to p3; a class renamed on one side only
 * loses its look without any error.
 */
#include "RankPage.h"

namespace RankPage {

// The game's look: its sky, cream cards with cocoa text, candy colours and
// its font; laid out for a phone first, a wider column on the desktop.
const char* Style() {
    // The raw string ends only at its css delimiter, so quotes and brackets need no escapes. The
    // podium's order values show places 2, 1, 3 from left to right while the HTML keeps 1, 2, 3.
    // The player's list row is sticky: it stays 10px above the screen's lower edge until the
    // scroll reaches its real position, and its z-index keeps it over the rows passing beneath. A
    // long name in the list can shrink to an ellipsis only because min-width is 0. The wide-screen
    // block must stay last, since its rules win over equal selectors by order alone.
    return R"css(
*{box-sizing:border-box}
html{-webkit-text-size-adjust:100%}
body{margin:0;min-height:100vh;color:#5c3829;
font-family:"WenQuanYi Micro Hei","Microsoft YaHei","PingFang SC","Noto Sans CJK SC","Hiragino Sans GB",sans-serif;
background:#69c3ff linear-gradient(180deg,#69c3ff 0,#a9d6ff 40%,#ffe1ec 100%) fixed}
.wrap{max-width:560px;margin:0 auto;padding:14px 14px 28px}
header{text-align:center}
.logo{display:block;width:min(70%,320px);height:auto;margin:0 auto}
h1{margin:4px 0 14px;font-size:26px;color:#fff;letter-spacing:.04em;
text-shadow:0 3px 0 #33296b,0 0 10px rgba(51,41,107,.45)}
.own{margin:0 0 16px;padding:12px 16px;border-radius:18px;background:#33296b;color:#fff5e0;
text-align:center;font-size:18px;box-shadow:0 4px 0 rgba(51,41,107,.3)}
.own b{color:#ffcc38}
.podium{list-style:none;display:flex;align-items:flex-end;gap:10px;margin:0 0 16px;padding:0}
.podium li{flex:1 1 0;min-width:0;position:relative;padding:10px 6px 12px;text-align:center;background:#fff5e0;
border:4px solid #edcc9e;border-radius:20px;box-shadow:0 5px 0 rgba(92,56,41,.22)}
.podium .p1{order:2;border-color:#ffcc38;padding-top:16px;padding-bottom:20px}
.podium .p2{order:1}
.podium .p3{order:3}
.medal{display:block;width:36px;height:36px;margin:0 auto 4px;border-radius:50%;line-height:30px;font-size:18px;
font-weight:bold;color:#fff;background:#ffcc38;border:3px solid #fff;box-shadow:0 2px 0 rgba(92,56,41,.3)}
.p2 .medal{background:#a7b3cf}
.p3 .medal{background:#e59a5c}
.podium img{display:block;width:64px;height:64px;margin:0 auto}
.podium .p1 img{width:84px;height:84px}
.podium .name{display:block;font-size:15px;line-height:1.25;overflow-wrap:anywhere}
.podium .best{display:block;margin-top:2px;font-size:24px;font-weight:bold;color:#f57399}
.podium .me{background:#ff9433;border-color:#fff;color:#33296b}
.podium .me .best{color:#fff}
.heads{display:flex;gap:10px;padding:0 14px 6px 8px;font-size:13px;color:#33296b}
.heads .rank{flex:0 0 2.6em;text-align:center}
.heads .who{flex:1 1 auto;min-width:0}
.list{list-style:none;margin:0;padding:0}
.list li{display:flex;align-items:center;gap:10px;margin:0 0 8px;padding:5px 14px 5px 8px;border-radius:16px;
background:rgba(255,245,224,.94);box-shadow:0 3px 0 rgba(92,56,41,.16)}
.list .rank{flex:0 0 2.6em;text-align:center;font-size:18px;font-weight:bold;color:#946be6}
.list img{flex:0 0 auto;width:46px;height:46px;border-radius:50%;background:#ffe1ec}
.list .name{flex:1 1 auto;min-width:0;font-size:17px;white-space:nowrap;overflow:hidden;text-overflow:ellipsis}
.list .best{flex:0 0 auto;font-size:19px;font-weight:bold}
.list li.gap{display:block;padding:0;margin:-4px 0 4px;background:none;box-shadow:none;text-align:center;
font-size:22px;line-height:1;color:#fff;text-shadow:0 2px 0 #33296b}
.list li.me{position:sticky;bottom:10px;z-index:1;background:#ff9433;color:#33296b;
box-shadow:0 0 0 3px #fff,0 6px 12px rgba(51,41,107,.35)}
.list li.me .rank{color:#fff}
.empty{padding:18px;border-radius:18px;background:#fff5e0;text-align:center;font-size:18px}
@media (min-width:900px){
.wrap{max-width:720px;padding-top:24px}
h1{font-size:34px}
.podium{gap:18px}
.podium .p1 img{width:110px;height:110px}
.podium img{width:84px;height:84px}
.list li{padding:7px 20px 7px 12px}
.list img{width:52px;height:52px}
}
)css";
}

}  // namespace RankPage
