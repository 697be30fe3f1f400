<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="en">
<context>
    <name>Quillarbor</name>
    <message>
        <source>&quot;%@&quot; did not finish within %@ seconds and was stopped.</source>
        <translation>「%@」未在 %@ 秒內完成，已被停止。</translation>
    </message>
    <message>
        <source>&quot;%@&quot; failed with exit status %@.</source>
        <translation>「%@」失敗，結束狀態為 %@。</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>%@ (HTTP %@)</source>
        <translation>%@（HTTP %@）</translation>
    </message>
    <message>
        <source>%@ (HTTP %@: %@)</source>
        <translation>%@（HTTP %@：%@）</translation>
    </message>
    <message>
        <source>%@ Check your upload history before retrying.</source>
        <translation>%@ 重試前請檢查你的上傳記錄。</translation>
    </message>
    <message>
        <source>%@ Rollback also failed: %@</source>
        <translation>%@ 還原也失敗了：%@</translation>
    </message>
    <message>
        <source>%@ Rollback failed: %@</source>
        <translation>%@ 還原失敗：%@</translation>
    </message>
    <message>
        <source>%@ also holds %@</source>
        <translation>%@ 中還包含 %@</translation>
    </message>
    <message>
        <source>%@ has no %@</source>
        <translation>%@ 中沒有 %@</translation>
    </message>
    <message>
        <source>%@ is not a JSON object.</source>
        <translation>%@ 不是 JSON 物件。</translation>
    </message>
    <message>
        <source>%@ is not a folder of yours</source>
        <translation>%@ 不是你擁有的資料夾</translation>
    </message>
    <message>
        <source>%@ is not a folder of yours alone</source>
        <translation>%@ 不是只有你能寫入的資料夾</translation>
    </message>
    <message>
        <source>%@ is not a plain file or folder</source>
        <translation>%@ 不是一般檔案或資料夾</translation>
    </message>
    <message>
        <source>%@ is not connected to Quillarbor. Start the connection from Quillarbor&apos;s agent settings.</source>
        <translation>%@ 未連線至 Quillarbor。請在 Quillarbor 的代理程式設定中開始連線。</translation>
    </message>
    <message>
        <source>%@ is not inside a release folder</source>
        <translation>%@ 不在發行版資料夾中</translation>
    </message>
    <message>
        <source>%@ is not part of the release</source>
        <translation>%@ 不屬於此發行版</translation>
    </message>
    <message>
        <source>%@ is not valid JSON: %@</source>
        <translation>%@ 不是有效的 JSON：%@</translation>
    </message>
    <message>
        <source>%@ is not valid JSON: the top level is neither an object nor an array.</source>
        <translation>%@ 不是有效的 JSON：最上層既不是物件也不是陣列。</translation>
    </message>
    <message>
        <source>%@ is not valid TOML: %@ (line %@, column %@).</source>
        <translation>%@ 不是有效的 TOML：%@（第 %@ 行，第 %@ 欄）。</translation>
    </message>
    <message>
        <source>%@ is not yours alone</source>
        <translation>%@ 並非只有你能寫入</translation>
    </message>
    <message>
        <source>%@ is required.</source>
        <translation>需要 %@。</translation>
    </message>
    <message>
        <source>%@ options</source>
        <translation>%@選項</translation>
    </message>
    <message numerus="yes">
        <source>%lld</source>
        <translation>
            <numerusform>%lld</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld files</source>
        <translation>
            <numerusform>%lld 個檔案</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld items</source>
        <translation>
            <numerusform>%lld 個項目</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld minutes</source>
        <translation>
            <numerusform>%lld 分鐘</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld px</source>
        <translation>
            <numerusform>%lld 像素</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld seconds</source>
        <translation>
            <numerusform>%lld 秒</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld selected</source>
        <translation>
            <numerusform>已選取 %lld 個項目</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld times</source>
        <translation>
            <numerusform>%lld 次</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld × %lld px</source>
        <translation>
            <numerusform>%lld × %lld 像素</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%llds</source>
        <translation>
            <numerusform>%lld 秒</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編輯(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>檔案(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>說明(&amp;H)</translation>
    </message>
    <message>
        <source>1 GiB</source>
        <translation>1 GiB</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 天</translation>
    </message>
    <message>
        <source>10 GiB</source>
        <translation>10 GiB</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>30 days</source>
        <translation>30 天</translation>
    </message>
    <message>
        <source>5 GiB</source>
        <translation>5 GiB</translation>
    </message>
    <message>
        <source>512 MiB</source>
        <translation>512 MiB</translation>
    </message>
    <message>
        <source>7 days</source>
        <translation>7 天</translation>
    </message>
    <message>
        <source>90 days</source>
        <translation>90 天</translation>
    </message>
    <message>
        <source>A built-in preset cannot be deleted.</source>
        <translation>內建預設集無法刪除。</translation>
    </message>
    <message>
        <source>A collapsed Recent Screenshots bar leaves the corner after a few idle seconds, so it never covers other apps&apos; buttons. Point at the edge handle to open it, or drag the handle along either screen edge.</source>
        <translation>收合的「最近截圖」列在閒置幾秒後會離開螢幕角落，因此不會遮住其他應用程式的按鈕。將指標移到邊緣把手上即可開啟，也可以沿著任一側螢幕邊緣拖移把手。</translation>
    </message>
    <message>
        <source>A credential could not be created. Try again.</source>
        <translation>無法建立憑證。請再試一次。</translation>
    </message>
    <message>
        <source>A new version of Quillarbor is available!</source>
        <translation>Quillarbor 有新版本可用！</translation>
    </message>
    <message>
        <source>A private, native clipboard library that keeps the original source within reach.</source>
        <translation>私密的原生剪貼簿資料庫，讓原始來源觸手可及。</translation>
    </message>
    <message>
        <source>API Base URL</source>
        <translation>API 基礎 URL</translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>API 金鑰</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Accent Color</source>
        <translation>強調色</translation>
    </message>
    <message>
        <source>Access Key ID</source>
        <translation>存取金鑰 ID</translation>
    </message>
    <message>
        <source>Accessibility Permission</source>
        <translation>協助工具權限</translation>
    </message>
    <message>
        <source>Account ID</source>
        <translation>帳戶 ID</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>動作</translation>
    </message>
    <message>
        <source>Active non-favorite history, with shared files counted once.</source>
        <translation>目前未收藏的歷史記錄，共用的檔案只計算一次。</translation>
    </message>
    <message>
        <source>Active tool</source>
        <translation>目前工具</translation>
    </message>
    <message>
        <source>Actual Pixels</source>
        <translation>實際像素</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>實際大小</translation>
    </message>
    <message>
        <source>Add Another Agent</source>
        <translation>新增其他代理程式</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>新增應用程式</translation>
    </message>
    <message>
        <source>Add Connection</source>
        <translation>新增連線</translation>
    </message>
    <message>
        <source>Add Image Host…</source>
        <translation>新增圖床…</translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation>新增圖片</translation>
    </message>
    <message>
        <source>Add Image…</source>
        <translation>新增圖片…</translation>
    </message>
    <message>
        <source>Add Selected to Favorites</source>
        <translation>將所選項目加入收藏</translation>
    </message>
    <message>
        <source>Add an application to keep its clipboard changes out of history.</source>
        <translation>新增應用程式後，其剪貼簿變更將不會記入歷史記錄。</translation>
    </message>
    <message>
        <source>Add another application</source>
        <translation>新增其他應用程式</translation>
    </message>
    <message>
        <source>Add or remove selected items from Favorites.</source>
        <translation>將所選項目加入收藏或從收藏中移除。</translation>
    </message>
    <message>
        <source>Add source metadata to image attachments</source>
        <translation>為圖片附件加入來源中繼資料</translation>
    </message>
    <message>
        <source>Add this configuration to your local MCP client.</source>
        <translation>將此設定加入你的本機 MCP 用戶端。</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>加入收藏</translation>
    </message>
    <message>
        <source>Add to canvas</source>
        <translation>加入畫布</translation>
    </message>
    <message>
        <source>Advanced Connection Guide</source>
        <translation>進階連線指南</translation>
    </message>
    <message>
        <source>After Capture</source>
        <translation>擷取後</translation>
    </message>
    <message>
        <source>After Collapsing</source>
        <translation>收合後</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>代理程式</translation>
    </message>
    <message>
        <source>Agent Connections</source>
        <translation>代理程式連線</translation>
    </message>
    <message>
        <source>Agent configuration failed: %@</source>
        <translation>代理程式設定失敗：%@</translation>
    </message>
    <message>
        <source>Agent identity is required.</source>
        <translation>需要代理程式身分。</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>代理程式</translation>
    </message>
    <message>
        <source>Agents: %@ (the default), %@, %@, or %@.</source>
        <translation>代理程式：%@（預設）、%@、%@ 或 %@。</translation>
    </message>
    <message>
        <source>Align &amp; Distribute</source>
        <translation>對齊與分佈</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>對齊</translation>
    </message>
    <message>
        <source>All Applications</source>
        <translation>所有應用程式</translation>
    </message>
    <message>
        <source>All Items</source>
        <translation>所有項目</translation>
    </message>
    <message>
        <source>All Workspaces</source>
        <translation>所有工作區</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>所有檔案</translation>
    </message>
    <message>
        <source>Allow %@ to connect?</source>
        <translation>允許 %@ 連線嗎？</translation>
    </message>
    <message>
        <source>Allow Accessibility, then click Start. You can also turn off Auto Scroll and scroll manually.</source>
        <translation>請允許協助工具，然後按一下「開始」。你也可以關閉「自動捲動」並手動捲動。</translation>
    </message>
    <message>
        <source>Allow Connection</source>
        <translation>允許連線</translation>
    </message>
    <message>
        <source>Allow History Access</source>
        <translation>允許存取歷史記錄</translation>
    </message>
    <message>
        <source>Allow Quillarbor to launch when you sign in to this computer.</source>
        <translation>允許 Quillarbor 在你登入這部電腦時啟動。</translation>
    </message>
    <message>
        <source>Allow Screen Recording in System Settings to take screenshots.</source>
        <translation>請在系統設定中允許螢幕錄製，以便截圖。</translation>
    </message>
    <message>
        <source>Allow access only to exact images shared by an attachment or original reference.</source>
        <translation>僅允許存取透過附件或原圖參照分享的確切圖片。</translation>
    </message>
    <message>
        <source>Allow access to complete clipboard history?</source>
        <translation>允許存取完整的剪貼簿歷史記錄嗎？</translation>
    </message>
    <message>
        <source>Allow the agent to search clipboard text, metadata, and file paths.</source>
        <translation>允許代理程式搜尋剪貼簿文字、中繼資料和檔案路徑。</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Amber Glow</source>
        <translation>琥珀光暈</translation>
    </message>
    <message>
        <source>An X11 display</source>
        <translation>X11 顯示環境</translation>
    </message>
    <message>
        <source>An autostart entry for Quillarbor</source>
        <translation>Quillarbor 的自動啟動項目</translation>
    </message>
    <message>
        <source>An unmanaged Cursor rule named quillarbor-origin-link.mdc already exists.</source>
        <translation>已存在一個不受管理的 Cursor 規則 quillarbor-origin-link.mdc。</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists in Claude Code.</source>
        <translation>Claude Code 中已存在一個不受管理的 MCP 伺服器 quillarbor。</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists in Cursor.</source>
        <translation>Cursor 中已存在一個不受管理的 MCP 伺服器 quillarbor。</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists.</source>
        <translation>已存在一個不受管理的 MCP 伺服器 quillarbor。</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Animate tray icon when a copy is saved</source>
        <translation>儲存複製內容時顯示系統匣圖示動畫</translation>
    </message>
    <message>
        <source>Annotation color</source>
        <translation>標註顏色</translation>
    </message>
    <message>
        <source>Any local MCP client can use a custom connection. Exported settings do not prove that a client is connected.</source>
        <translation>任何本機 MCP 用戶端都可以使用自訂連線。匯出的設定並不代表用戶端已連線。</translation>
    </message>
    <message>
        <source>App Store</source>
        <translation>App Store</translation>
    </message>
    <message>
        <source>App language</source>
        <translation>應用程式語言</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外觀</translation>
    </message>
    <message>
        <source>Application Could Not Be Excluded</source>
        <translation>無法排除此應用程式</translation>
    </message>
    <message>
        <source>Apply After Capture</source>
        <translation>擷取後套用</translation>
    </message>
    <message>
        <source>Apply Redactions</source>
        <translation>套用遮蓋</translation>
    </message>
    <message>
        <source>Apricot</source>
        <translation>杏色</translation>
    </message>
    <message>
        <source>Area Selection</source>
        <translation>區域選取</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>排列</translation>
    </message>
    <message>
        <source>Arrange Images</source>
        <translation>排列圖片</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>箭頭</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>長寬比</translation>
    </message>
    <message>
        <source>Attach a private source marker when supported by the destination app.</source>
        <translation>目標應用程式支援時，附加私有來源標記。</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation>極光</translation>
    </message>
    <message>
        <source>Authorized</source>
        <translation>已授權</translation>
    </message>
    <message>
        <source>Auto Scroll</source>
        <translation>自動捲動</translation>
    </message>
    <message>
        <source>Auto-hide Previews</source>
        <translation>自動隱藏預覽</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Automatic Scrolling</source>
        <translation>自動捲動</translation>
    </message>
    <message>
        <source>Automatic scrolling paused. Click Start to continue.</source>
        <translation>自動捲動已暫停。按一下「開始」以繼續。</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>自動檢查更新</translation>
    </message>
    <message>
        <source>Automatically download and install updates</source>
        <translation>自動下載並安裝更新</translation>
    </message>
    <message>
        <source>Automatically ignore clipboard changes from recognized password managers.</source>
        <translation>自動忽略來自已辨識密碼管理工具的剪貼簿變更。</translation>
    </message>
    <message>
        <source>Automatically preview large images</source>
        <translation>自動預覽大圖片</translation>
    </message>
    <message>
        <source>Awaiting Approval</source>
        <translation>等待核准</translation>
    </message>
    <message>
        <source>Back to Quillarbor</source>
        <translation>返回 Quillarbor</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Background Corners</source>
        <translation>背景圓角</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Balance Spacing</source>
        <translation>平衡間距</translation>
    </message>
    <message>
        <source>Balancing content…</source>
        <translation>正在平衡內容…</translation>
    </message>
    <message>
        <source>Base Color</source>
        <translation>底色</translation>
    </message>
    <message>
        <source>Berry</source>
        <translation>莓果</translation>
    </message>
    <message>
        <source>Bit-exact representation</source>
        <translation>逐位元一致</translation>
    </message>
    <message>
        <source>Blueprint</source>
        <translation>藍圖</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>模糊</translation>
    </message>
    <message>
        <source>Blur Strength</source>
        <translation>模糊強度</translation>
    </message>
    <message>
        <source>Blush</source>
        <translation>腮紅</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>框線</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>靠下對齊</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation>左下角</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation>右下角</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Bring Forward</source>
        <translation>上移一層</translation>
    </message>
    <message>
        <source>Bucket</source>
        <translation>儲存貯體</translation>
    </message>
    <message>
        <source>By default, screenshots show a preview, save to history and copy to the clipboard.</source>
        <translation>根據預設，截圖會顯示預覽、儲存到歷史記錄並複製到剪貼簿。</translation>
    </message>
    <message>
        <source>Calculating…</source>
        <translation>正在計算…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cancel Upload</source>
        <translation>取消上傳</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>畫布</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>擷取</translation>
    </message>
    <message>
        <source>Capture Active Window</source>
        <translation>擷取作用中視窗</translation>
    </message>
    <message>
        <source>Capture All Displays</source>
        <translation>擷取所有顯示器</translation>
    </message>
    <message>
        <source>Capture Area…</source>
        <translation>擷取區域…</translation>
    </message>
    <message>
        <source>Capture Delay</source>
        <translation>擷取延遲</translation>
    </message>
    <message>
        <source>Capture Previous Area</source>
        <translation>擷取上次區域</translation>
    </message>
    <message>
        <source>Capture Screen…</source>
        <translation>擷取螢幕…</translation>
    </message>
    <message>
        <source>Capture Window…</source>
        <translation>擷取視窗…</translation>
    </message>
    <message>
        <source>Capture and edit images from any application.</source>
        <translation>擷取並編輯來自任何應用程式的圖片。</translation>
    </message>
    <message numerus="yes">
        <source>Capture in %lld…</source>
        <translation>
            <numerusform>%lld 秒後擷取…</numerusform>
        </translation>
    </message>
    <message>
        <source>Capture was interrupted. Please try again.</source>
        <translation>擷取已中斷。請再試一次。</translation>
    </message>
    <message>
        <source>Captured. Continue scrolling or finish.</source>
        <translation>已擷取。請繼續捲動或完成。</translation>
    </message>
    <message>
        <source>Card Context Menu</source>
        <translation>卡片右鍵選單</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>類別</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>水平置中</translation>
    </message>
    <message>
        <source>Changes apply immediately throughout Quillarbor.</source>
        <translation>變更會立即套用到整個 Quillarbor。</translation>
    </message>
    <message>
        <source>Changes apply to the selected annotations.</source>
        <translation>變更將套用到所選標註。</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>炭灰</translation>
    </message>
    <message>
        <source>Check daily and let you choose when to install a new version.</source>
        <translation>每天檢查，並由你選擇何時安裝新版本。</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>Check the app, MCP service, and the client&apos;s actual connection.</source>
        <translation>檢查應用程式、MCP 服務以及用戶端的實際連線。</translation>
    </message>
    <message>
        <source>Check the endpoint, bucket, region and public image URL. HTTPS is required.</source>
        <translation>請檢查端點、儲存貯體、區域和公開圖片 URL。必須使用 HTTPS。</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>正在檢查更新…</translation>
    </message>
    <message>
        <source>Checking image link…</source>
        <translation>正在檢查圖片連結…</translation>
    </message>
    <message>
        <source>Choose Workspace</source>
        <translation>選擇工作區</translation>
    </message>
    <message>
        <source>Choose an application installed on this computer.</source>
        <translation>選擇這部電腦上已安裝的應用程式。</translation>
    </message>
    <message>
        <source>Choose the agent workspace</source>
        <translation>選擇代理程式工作區</translation>
    </message>
    <message>
        <source>Choose the frame and fill around the image.</source>
        <translation>選擇圖片周圍的畫框與填色。</translation>
    </message>
    <message>
        <source>Choose your client, not your model.</source>
        <translation>選擇用戶端，而非模型。</translation>
    </message>
    <message>
        <source>Citrus</source>
        <translation>柑橘</translation>
    </message>
    <message>
        <source>Classic Arrow</source>
        <translation>經典箭頭</translation>
    </message>
    <message>
        <source>Clay</source>
        <translation>陶土</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Clear Local Upload History?</source>
        <translation>清除本機上傳記錄嗎？</translation>
    </message>
    <message>
        <source>Clear Local Upload History…</source>
        <translation>清除本機上傳記錄…</translation>
    </message>
    <message>
        <source>Clear Non-Favorites</source>
        <translation>清除未收藏項目</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>取消選取</translation>
    </message>
    <message>
        <source>Clear non-favorites</source>
        <translation>清除未收藏項目</translation>
    </message>
    <message>
        <source>Clearing local history does not delete images from the host. Manage remote images on the host&apos;s website.</source>
        <translation>清除本機記錄不會刪除圖床上的圖片。請在圖床網站上管理遠端圖片。</translation>
    </message>
    <message>
        <source>Click Start to capture automatically.</source>
        <translation>按一下「開始」以自動擷取。</translation>
    </message>
    <message>
        <source>Click a preview, then press Space to view it larger. Drag to other apps or swipe toward the screen edge to dismiss.</source>
        <translation>按一下預覽，然後按空白鍵放大檢視。拖移到其他應用程式，或向螢幕邊緣滑動即可關閉。</translation>
    </message>
    <message>
        <source>Click a text block or drag over text · Esc cancels</source>
        <translation>按一下文字區塊或拖移選取文字 · Esc 取消</translation>
    </message>
    <message>
        <source>Click to add text</source>
        <translation>按一下以加入文字</translation>
    </message>
    <message>
        <source>Click to recognize this text</source>
        <translation>按一下以辨識此文字</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>用戶端</translation>
    </message>
    <message>
        <source>Client credential is invalid.</source>
        <translation>用戶端憑證無效。</translation>
    </message>
    <message>
        <source>Client credential is malformed.</source>
        <translation>用戶端憑證格式錯誤。</translation>
    </message>
    <message>
        <source>Client identity does not match the managed registration.</source>
        <translation>用戶端身分與受管理的註冊不符。</translation>
    </message>
    <message>
        <source>Clipboard History Is Empty</source>
        <translation>剪貼簿歷史記錄是空的</translation>
    </message>
    <message>
        <source>Clipboard active</source>
        <translation>剪貼簿記錄中</translation>
    </message>
    <message>
        <source>Clipboard paused</source>
        <translation>剪貼簿記錄已暫停</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Close All Previews</source>
        <translation>關閉所有預覽</translation>
    </message>
    <message>
        <source>Close Pinned Images</source>
        <translation>關閉固定的圖片</translation>
    </message>
    <message>
        <source>Close background</source>
        <translation>關閉背景面板</translation>
    </message>
    <message>
        <source>Close pinned image</source>
        <translation>關閉固定的圖片</translation>
    </message>
    <message>
        <source>Close preview</source>
        <translation>關閉預覽</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>雲白</translation>
    </message>
    <message>
        <source>Cloud Glow</source>
        <translation>雲朵光暈</translation>
    </message>
    <message>
        <source>Collapse Recent Screenshots</source>
        <translation>收合最近截圖</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation>已收合</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>集合</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>顏色</translation>
    </message>
    <message>
        <source>Combine Ctrl, Alt, or Super with another key, or use a function key such as F3.</source>
        <translation>請將 Ctrl、Alt 或 Super 與其他按鍵組合，或使用 F3 等功能鍵。</translation>
    </message>
    <message>
        <source>Combine Images…</source>
        <translation>合併圖片…</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>命令：</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>常用</translation>
    </message>
    <message>
        <source>Confetti</source>
        <translation>彩紙花</translation>
    </message>
    <message>
        <source>Configuration copied</source>
        <translation>已複製設定</translation>
    </message>
    <message>
        <source>Configuration copied. Add it to your MCP client to complete setup.</source>
        <translation>已複製設定。請將其加入你的 MCP 用戶端以完成設定。</translation>
    </message>
    <message>
        <source>Configured</source>
        <translation>已設定</translation>
    </message>
    <message>
        <source>Connect your first local agent with a preset or standard MCP.</source>
        <translation>使用預設集或標準 MCP 連線你的第一個本機代理程式。</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已連線</translation>
    </message>
    <message>
        <source>Connected. Original references are ready, and permission changes apply on the next tool call.</source>
        <translation>已連線。原圖參照已就緒，權限變更將在下一次工具呼叫時生效。</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>正在連線…</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Connection Method</source>
        <translation>連線方式</translation>
    </message>
    <message>
        <source>Connection name</source>
        <translation>連線名稱</translation>
    </message>
    <message>
        <source>Connection updated. Reload the Quillarbor MCP server in your client if needed.</source>
        <translation>連線已更新。如有需要，請在用戶端中重新載入 Quillarbor MCP 伺服器。</translation>
    </message>
    <message>
        <source>Connects, checks and removes the Quillarbor integration of an agent client.</source>
        <translation>連線、檢查和移除代理程式用戶端的 Quillarbor 整合。</translation>
    </message>
    <message>
        <source>Converted</source>
        <translation>已轉換</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已複製</translation>
    </message>
    <message numerus="yes">
        <source>Copied %lld items</source>
        <translation>
            <numerusform>已複製 %lld 個項目</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copied %lld items as plain text</source>
        <translation>
            <numerusform>已將 %lld 個項目複製為純文字</numerusform>
        </translation>
    </message>
    <message>
        <source>Copied as plain text</source>
        <translation>已複製為純文字</translation>
    </message>
    <message>
        <source>Copied to workspace</source>
        <translation>已複製到工作區</translation>
    </message>
    <message>
        <source>Copied. Allow Accessibility, then use Ctrl+V.</source>
        <translation>已複製。請允許協助工具，然後使用 Ctrl+V。</translation>
    </message>
    <message>
        <source>Copied. Focus the destination and press Ctrl+V to paste.</source>
        <translation>已複製。請切換到目標位置並按 Ctrl+V 貼上。</translation>
    </message>
    <message>
        <source>Copied. Press Ctrl+V to paste.</source>
        <translation>已複製。按 Ctrl+V 貼上。</translation>
    </message>
    <message>
        <source>Copies are not being recorded</source>
        <translation>複製的內容未被記錄</translation>
    </message>
    <message>
        <source>Copies from applications added here are ignored.</source>
        <translation>來自此處所新增應用程式的複製內容將被忽略。</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Copy Automatically</source>
        <translation>自動複製</translation>
    </message>
    <message>
        <source>Copy Configuration</source>
        <translation>複製設定</translation>
    </message>
    <message>
        <source>Copy Current Image Reference</source>
        <translation>複製目前圖片參照</translation>
    </message>
    <message>
        <source>Copy Feedback</source>
        <translation>複製回饋</translation>
    </message>
    <message>
        <source>Copy Image</source>
        <translation>複製圖片</translation>
    </message>
    <message>
        <source>Copy Image File</source>
        <translation>複製圖片檔案</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>複製連結</translation>
    </message>
    <message>
        <source>Copy Original</source>
        <translation>複製原圖</translation>
    </message>
    <message>
        <source>Copy Original Image Reference</source>
        <translation>複製原圖參照</translation>
    </message>
    <message>
        <source>Copy Original Path</source>
        <translation>複製原始路徑</translation>
    </message>
    <message>
        <source>Copy Selected</source>
        <translation>複製所選項目</translation>
    </message>
    <message>
        <source>Copy Setup Prompt</source>
        <translation>複製設定提示詞</translation>
    </message>
    <message>
        <source>Copy Text</source>
        <translation>複製文字</translation>
    </message>
    <message>
        <source>Copy Translation</source>
        <translation>複製譯文</translation>
    </message>
    <message>
        <source>Copy Translation Automatically</source>
        <translation>自動複製譯文</translation>
    </message>
    <message>
        <source>Copy Without Pasting</source>
        <translation>僅複製不貼上</translation>
    </message>
    <message>
        <source>Copy a setup prompt for a supported installer. Existing configuration is preserved and Quillarbor asks for local approval before connecting.</source>
        <translation>為支援的安裝程式複製設定提示詞。現有設定會被保留，Quillarbor 會在連線前要求本機核准。</translation>
    </message>
    <message>
        <source>Copy as Plain Text</source>
        <translation>複製為純文字</translation>
    </message>
    <message>
        <source>Copy matched images into the current workspace</source>
        <translation>將相符的圖片複製到目前工作區</translation>
    </message>
    <message>
        <source>Copy selected items</source>
        <translation>複製所選項目</translation>
    </message>
    <message>
        <source>Copy selected items without pasting them.</source>
        <translation>複製所選項目但不貼上。</translation>
    </message>
    <message>
        <source>Copy something in another app and it will appear here.</source>
        <translation>在其他應用程式中複製內容後，它會顯示在這裡。</translation>
    </message>
    <message>
        <source>Copy to Workspace</source>
        <translation>複製到工作區</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>邊角</translation>
    </message>
    <message>
        <source>Could not copy recognized text. Try again.</source>
        <translation>無法複製辨識出的文字。請再試一次。</translation>
    </message>
    <message>
        <source>Could not create the backup %@</source>
        <translation>無法建立備份 %@</translation>
    </message>
    <message>
        <source>Could not find the running program: %@</source>
        <translation>找不到正在執行的程式：%@</translation>
    </message>
    <message>
        <source>Could not read %@</source>
        <translation>無法讀取 %@</translation>
    </message>
    <message>
        <source>Could not read the prompt event.</source>
        <translation>無法讀取提示事件。</translation>
    </message>
    <message>
        <source>Could not remove %@</source>
        <translation>無法移除 %@</translation>
    </message>
    <message>
        <source>Could not remove %@: %@</source>
        <translation>無法移除 %@：%@</translation>
    </message>
    <message>
        <source>Could not remove the Cursor rule</source>
        <translation>無法移除 Cursor 規則</translation>
    </message>
    <message>
        <source>Could not restore the permissions of %@</source>
        <translation>無法還原 %@ 的權限</translation>
    </message>
    <message>
        <source>Could not restrict permissions for %@.</source>
        <translation>無法限制 %@ 的權限。</translation>
    </message>
    <message>
        <source>Could not save the API key to the keyring.</source>
        <translation>無法將 API 金鑰儲存到鑰匙圈。</translation>
    </message>
    <message>
        <source>Could not secure %@</source>
        <translation>無法保護 %@</translation>
    </message>
    <message>
        <source>Could not secure %@.</source>
        <translation>無法保護 %@。</translation>
    </message>
    <message>
        <source>Could not secure the local credential file.</source>
        <translation>無法保護本機憑證檔案。</translation>
    </message>
    <message>
        <source>Could not secure the managed Cursor rule.</source>
        <translation>無法保護受管理的 Cursor 規則。</translation>
    </message>
    <message>
        <source>Could not write the backup %@</source>
        <translation>無法寫入備份 %@</translation>
    </message>
    <message>
        <source>Counted toward limit</source>
        <translation>計入上限</translation>
    </message>
    <message>
        <source>Create &amp; Copy Configuration</source>
        <translation>建立並複製設定</translation>
    </message>
    <message>
        <source>Create Independent Copy</source>
        <translation>建立獨立副本</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>建立時間</translation>
    </message>
    <message>
        <source>Creates a private local connection and copies a standard MCP configuration. Add it to any compatible local client. This does not modify the client&apos;s files.</source>
        <translation>建立一個私有的本機連線並複製標準 MCP 設定。可將其加入任何相容的本機用戶端。此動作不會修改用戶端的檔案。</translation>
    </message>
    <message>
        <source>Credentials are stored in this computer&apos;s keyring.</source>
        <translation>憑證儲存在這部電腦的鑰匙圈中。</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>裁切</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Ctrl + Drag</source>
        <translation>Ctrl + 拖移</translation>
    </message>
    <message>
        <source>Ctrl+scroll to zoom. Scroll to pan.</source>
        <translation>按住 Ctrl 捲動可縮放，捲動可平移。</translation>
    </message>
    <message>
        <source>Curved Arrow</source>
        <translation>曲線箭頭</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Custom Agent</source>
        <translation>自訂代理程式</translation>
    </message>
    <message>
        <source>Custom…</source>
        <translation>自訂…</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <source>Dark &amp; Neutral</source>
        <translation>深色與中性色</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Delete Immediately</source>
        <translation>立即刪除</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>永久刪除</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>刪除所選項目</translation>
    </message>
    <message>
        <source>Delete Selection</source>
        <translation>刪除所選內容</translation>
    </message>
    <message>
        <source>Deleted items remain recoverable until this period ends.</source>
        <translation>已刪除的項目在此期限結束前仍可復原。</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>已拒絕</translation>
    </message>
    <message>
        <source>Deny</source>
        <translation>拒絕</translation>
    </message>
    <message>
        <source>Designed for Linux</source>
        <translation>專為 Linux 設計</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細資訊</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>中斷連線</translation>
    </message>
    <message>
        <source>Disconnect this agent?</source>
        <translation>要中斷此代理程式的連線嗎？</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>已中斷連線</translation>
    </message>
    <message>
        <source>Display the originating app icon and name beside each item.</source>
        <translation>在每個項目旁顯示來源應用程式的圖示和名稱。</translation>
    </message>
    <message>
        <source>Dock to Screen Edge</source>
        <translation>停靠到螢幕邊緣</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>圓點</translation>
    </message>
    <message>
        <source>Doubao Input Method</source>
        <translation>豆包輸入法</translation>
    </message>
    <message>
        <source>Double Arrow</source>
        <translation>雙向箭頭</translation>
    </message>
    <message>
        <source>Double Tap (Default)</source>
        <translation>兩聲輕敲（預設）</translation>
    </message>
    <message>
        <source>Double-click</source>
        <translation>按兩下</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Download verified updates in advance and install them when you quit the app.</source>
        <translation>預先下載經過驗證的更新，並在你結束應用程式時安裝。</translation>
    </message>
    <message>
        <source>Downloading Quillarbor %1…</source>
        <translation>正在下載 Quillarbor %1…</translation>
    </message>
    <message>
        <source>Drag Image</source>
        <translation>拖移圖片</translation>
    </message>
    <message>
        <source>Drag along the screen edge to move it.</source>
        <translation>沿螢幕邊緣拖移即可移動。</translation>
    </message>
    <message>
        <source>Drag image to another app</source>
        <translation>將圖片拖移到其他應用程式</translation>
    </message>
    <message>
        <source>Drag inward to use · Double-click to edit · Drag toward the edge to dismiss</source>
        <translation>向內拖移以使用 · 按兩下以編輯 · 向邊緣拖移以關閉</translation>
    </message>
    <message>
        <source>Drag over text to recognize · Esc cancels</source>
        <translation>拖移選取文字以辨識 · Esc 取消</translation>
    </message>
    <message>
        <source>Drag the edited image to another app · Or Ctrl-drag on the canvas</source>
        <translation>將編輯後的圖片拖移到其他應用程式 · 或在畫布上按住 Ctrl 拖移</translation>
    </message>
    <message>
        <source>Drag to annotate. With Text selected, click to add text. Double-click an annotation or press Return to edit it.</source>
        <translation>拖移以加入標註。選取「文字」工具時，按一下可加入文字。按兩下標註或按 Return 鍵可編輯標註。</translation>
    </message>
    <message>
        <source>Draws a thin edge around shadowless window captures, so rounded corners stay visible when a chat app fills transparent areas.</source>
        <translation>在無陰影的視窗截圖周圍繪製細邊，這樣當聊天應用程式填滿透明區域時，圓角仍然清晰可見。</translation>
    </message>
    <message>
        <source>Dribbble</source>
        <translation>Dribbble</translation>
    </message>
    <message>
        <source>Dunes</source>
        <translation>沙丘</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>製作副本</translation>
    </message>
    <message>
        <source>Duplicate Selection</source>
        <translation>為所選內容製作副本</translation>
    </message>
    <message>
        <source>Dusk</source>
        <translation>黃昏</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>Edit Annotation</source>
        <translation>編輯標註</translation>
    </message>
    <message>
        <source>Edit Image…</source>
        <translation>編輯圖片…</translation>
    </message>
    <message>
        <source>Edit Recent Image…</source>
        <translation>編輯最近的圖片…</translation>
    </message>
    <message>
        <source>Edit images from any screenshot app, files, or clipboard history. Originals remain available; copying and exporting use the current edited image.</source>
        <translation>編輯來自任何截圖應用程式、檔案或剪貼簿歷史記錄的圖片。原圖始終可用；複製和匯出會使用目前編輯後的圖片。</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>Effect Strength</source>
        <translation>效果強度</translation>
    </message>
    <message>
        <source>Electric</source>
        <translation>電光</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>橢圓</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Empty Recently Deleted</source>
        <translation>清空「最近刪除」</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>End Color</source>
        <translation>結束顏色</translation>
    </message>
    <message>
        <source>Endpoint</source>
        <translation>端點</translation>
    </message>
    <message>
        <source>Endpoint Override (Optional)</source>
        <translation>覆寫端點（選用）</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Enter a connection name of 1–80 characters.</source>
        <translation>請輸入 1–80 個字元的連線名稱。</translation>
    </message>
    <message>
        <source>Enter a valid API key or access key and secret.</source>
        <translation>請輸入有效的 API 金鑰，或存取金鑰和私密金鑰。</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Estimated Size</source>
        <translation>預估大小</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>排除</translation>
    </message>
    <message>
        <source>Exclude an Application</source>
        <translation>排除應用程式</translation>
    </message>
    <message>
        <source>Exclude common password managers</source>
        <translation>排除常見的密碼管理工具</translation>
    </message>
    <message>
        <source>Excluded Applications</source>
        <translation>已排除的應用程式</translation>
    </message>
    <message>
        <source>Expand Recent Screenshots</source>
        <translation>展開最近截圖</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>已展開</translation>
    </message>
    <message>
        <source>Expected %@, %@, %@, %@, or %@.</source>
        <translation>應為 %@、%@、%@、%@ 或 %@。</translation>
    </message>
    <message>
        <source>Export Image</source>
        <translation>匯出圖片</translation>
    </message>
    <message>
        <source>Export Presets</source>
        <translation>匯出預設集</translation>
    </message>
    <message>
        <source>Export Presets…</source>
        <translation>匯出預設集…</translation>
    </message>
    <message>
        <source>Export cancelled</source>
        <translation>已取消匯出</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>匯出…</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>收藏</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>收藏</translation>
    </message>
    <message>
        <source>Favorites are kept until you delete them.</source>
        <translation>收藏的項目會一直保留，直到你將其刪除。</translation>
    </message>
    <message>
        <source>Favorites do not count toward this limit.</source>
        <translation>收藏的項目不計入此上限。</translation>
    </message>
    <message>
        <source>Favorites storage</source>
        <translation>收藏佔用空間</translation>
    </message>
    <message>
        <source>Fern</source>
        <translation>蕨綠</translation>
    </message>
    <message>
        <source>File</source>
        <translation>檔案</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>檔案</translation>
    </message>
    <message>
        <source>Filled</source>
        <translation>填滿</translation>
    </message>
    <message>
        <source>Filter by source application</source>
        <translation>依來源應用程式篩選</translation>
    </message>
    <message>
        <source>Find Sensitive Text</source>
        <translation>尋找敏感文字</translation>
    </message>
    <message>
        <source>Finding sensitive text…</source>
        <translation>正在尋找敏感文字…</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>符合視窗</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>符合視窗</translation>
    </message>
    <message>
        <source>Fit more clipboard items in the library.</source>
        <translation>在資料庫中顯示更多剪貼簿項目。</translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation>符合視窗大小</translation>
    </message>
    <message>
        <source>Fixed Pixel Size</source>
        <translation>固定像素尺寸</translation>
    </message>
    <message>
        <source>Flip Horizontally</source>
        <translation>水平翻轉</translation>
    </message>
    <message>
        <source>Flip Vertically</source>
        <translation>垂直翻轉</translation>
    </message>
    <message>
        <source>Follow Text Lines</source>
        <translation>沿文字行</translation>
    </message>
    <message>
        <source>For example, My Research Agent</source>
        <translation>例如：我的研究代理程式</translation>
    </message>
    <message>
        <source>Forest</source>
        <translation>森林</translation>
    </message>
    <message>
        <source>Forever</source>
        <translation>永久</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Formatted previews are off: the web engine cannot start its sandbox here.</source>
        <translation>格式化預覽已關閉：網頁引擎無法在此啟動沙箱。</translation>
    </message>
    <message>
        <source>Formatted previews are off: the web engine failed to start.</source>
        <translation>格式化預覽已關閉：網頁引擎未能啟動。</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>畫框</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>自由</translation>
    </message>
    <message>
        <source>Freeze Screen During Selection</source>
        <translation>選取時凍結螢幕</translation>
    </message>
    <message>
        <source>From Screenshot</source>
        <translation>取自截圖</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Glacier</source>
        <translation>冰河</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>玻璃</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>全域</translation>
    </message>
    <message>
        <source>Glow</source>
        <translation>光暈</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>漸層</translation>
    </message>
    <message>
        <source>Grant Access</source>
        <translation>授予權限</translation>
    </message>
    <message>
        <source>Graph Paper</source>
        <translation>方格紙</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>網格</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>組成群組</translation>
    </message>
    <message>
        <source>Half Size</source>
        <translation>一半大小</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Hidden previews remain in Recent Screenshots. The last 10 seconds show a countdown; interacting restarts the timer.</source>
        <translation>隱藏的預覽會保留在「最近截圖」中。最後 10 秒會顯示倒數計時；進行操作會重新開始計時。</translation>
    </message>
    <message>
        <source>Hide Desktop Icons in Captures</source>
        <translation>擷取時隱藏桌面圖示</translation>
    </message>
    <message>
        <source>Hide Inspector</source>
        <translation>隱藏檢閱器</translation>
    </message>
    <message>
        <source>Hide Original</source>
        <translation>隱藏原圖</translation>
    </message>
    <message>
        <source>Hide Quillarbor Windows in Screenshots</source>
        <translation>截圖中隱藏 Quillarbor 視窗</translation>
    </message>
    <message>
        <source>Hide Until Needed</source>
        <translation>需要時才顯示</translation>
    </message>
    <message>
        <source>Highlighter</source>
        <translation>螢光筆</translation>
    </message>
    <message>
        <source>History</source>
        <translation>歷史記錄</translation>
    </message>
    <message>
        <source>History &amp; Storage</source>
        <translation>歷史記錄與儲存空間</translation>
    </message>
    <message>
        <source>History database</source>
        <translation>歷史記錄資料庫</translation>
    </message>
    <message>
        <source>History tools can read saved clipboard text and file paths. You can turn this access off at any time.</source>
        <translation>歷史記錄工具可以讀取已儲存的剪貼簿文字和檔案路徑。你可以隨時關閉此存取權限。</translation>
    </message>
    <message>
        <source>Hold Shift while capturing to skip.</source>
        <translation>擷取時按住 Shift 可略過。</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Horizontal Position</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <source>Hug</source>
        <translation>貼合</translation>
    </message>
    <message>
        <source>Ice</source>
        <translation>冰藍</translation>
    </message>
    <message>
        <source>Ignore clipboard changes until you unlock this computer.</source>
        <translation>在你解鎖這部電腦之前忽略剪貼簿變更。</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>圖片</translation>
    </message>
    <message numerus="yes">
        <source>Image %lld x %lld</source>
        <translation>
            <numerusform>圖片 %lld × %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>Image Corners</source>
        <translation>圖片圓角</translation>
    </message>
    <message>
        <source>Image Editing</source>
        <translation>圖片編輯</translation>
    </message>
    <message>
        <source>Image Host</source>
        <translation>圖床</translation>
    </message>
    <message>
        <source>Image Hosting</source>
        <translation>圖床</translation>
    </message>
    <message>
        <source>Image Hosting Settings…</source>
        <translation>圖床設定…</translation>
    </message>
    <message>
        <source>Image Hosts</source>
        <translation>圖床</translation>
    </message>
    <message>
        <source>Image Preview</source>
        <translation>圖片預覽</translation>
    </message>
    <message>
        <source>Image Size</source>
        <translation>圖片尺寸</translation>
    </message>
    <message>
        <source>Image canvas</source>
        <translation>圖片畫布</translation>
    </message>
    <message>
        <source>Image could not be loaded</source>
        <translation>無法載入圖片</translation>
    </message>
    <message>
        <source>Image editing</source>
        <translation>圖片編輯</translation>
    </message>
    <message>
        <source>Image file copied</source>
        <translation>已複製圖片檔案</translation>
    </message>
    <message>
        <source>Image hosting credentials could not be accessed in the keyring.</source>
        <translation>無法存取鑰匙圈中的圖床憑證。</translation>
    </message>
    <message>
        <source>Image not shown: its address is not secure (http)</source>
        <translation>未顯示圖片：其位址不安全 (http)</translation>
    </message>
    <message>
        <source>Image paste was interrupted. Please try again.</source>
        <translation>圖片貼上已中斷。請再試一次。</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>Images and screenshot projects</source>
        <translation>圖片和截圖專案</translation>
    </message>
    <message>
        <source>Import Presets</source>
        <translation>匯入預設集</translation>
    </message>
    <message>
        <source>Import Presets…</source>
        <translation>匯入預設集…</translation>
    </message>
    <message>
        <source>Improve image matching in compatible Agent apps</source>
        <translation>在相容的代理程式應用程式中改善圖片比對</translation>
    </message>
    <message>
        <source>In a Wayland session, paste, capture and global shortcuts reach X11 applications only.</source>
        <translation>在 Wayland 工作階段中，貼上、擷取和全域快速鍵僅對 X11 應用程式有效。</translation>
    </message>
    <message>
        <source>In the Quick Panel, right-click an image and choose Copy Original Image Reference. Paste it into this agent to read the original without enabling full history.</source>
        <translation>在快速面板中按右鍵點選圖片，然後選擇「複製原圖參照」。將其貼到此代理程式中，即可讀取原圖，而不必開放完整的歷史記錄。</translation>
    </message>
    <message>
        <source>Include Cursor</source>
        <translation>包含游標</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>墨色</translation>
    </message>
    <message>
        <source>Inset</source>
        <translation>內襯</translation>
    </message>
    <message>
        <source>Inset Color</source>
        <translation>內襯顏色</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>檢閱器</translation>
    </message>
    <message>
        <source>Instagram Portrait</source>
        <translation>Instagram 直式</translation>
    </message>
    <message>
        <source>Instagram Square</source>
        <translation>Instagram 方形</translation>
    </message>
    <message>
        <source>Instagram Story</source>
        <translation>Instagram 限時動態</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>安裝更新</translation>
    </message>
    <message>
        <source>Install and Relaunch</source>
        <translation>安裝並重新啟動</translation>
    </message>
    <message>
        <source>Install on Quit</source>
        <translation>結束時安裝</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>介面</translation>
    </message>
    <message>
        <source>Invalid agent identifier.</source>
        <translation>代理程式識別碼無效。</translation>
    </message>
    <message>
        <source>Invalid arguments: %@</source>
        <translation>引數無效：%@</translation>
    </message>
    <message>
        <source>Invalid pairing request: %@</source>
        <translation>配對要求無效：%@</translation>
    </message>
    <message>
        <source>Items stored</source>
        <translation>已儲存項目數</translation>
    </message>
    <message>
        <source>JPEG doesn’t keep transparency. Transparent areas become white.</source>
        <translation>JPEG 不保留透明度，透明區域將變為白色。</translation>
    </message>
    <message>
        <source>Keep Original Format</source>
        <translation>保留原始格式</translation>
    </message>
    <message>
        <source>Keep clipboard history available as soon as you sign in.</source>
        <translation>登入後即可使用剪貼簿歷史記錄。</translation>
    </message>
    <message>
        <source>Keep in Corner</source>
        <translation>保留在角落</translation>
    </message>
    <message>
        <source>Keep non-favorites</source>
        <translation>未收藏項目保留</translation>
    </message>
    <message>
        <source>Keep scrolling in the same direction.</source>
        <translation>請沿同一方向繼續捲動。</translation>
    </message>
    <message>
        <source>Keep the destination app visible behind the temporary panel.</source>
        <translation>在臨時面板後方保持目標應用程式可見。</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>鍵盤快速鍵</translation>
    </message>
    <message>
        <source>Language &amp; Region</source>
        <translation>語言與地區</translation>
    </message>
    <message>
        <source>Last checked</source>
        <translation>上次檢查</translation>
    </message>
    <message>
        <source>Last section removed. Continue from the previous position.</source>
        <translation>已移除最後一段。請從上一個位置繼續。</translation>
    </message>
    <message>
        <source>Launch at Login Could Not Be Changed</source>
        <translation>無法變更登入時啟動設定</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>登入時啟動</translation>
    </message>
    <message>
        <source>Launch at login is not available.</source>
        <translation>無法使用登入時啟動。</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>薰衣草</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>靠左對齊</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>資料庫</translation>
    </message>
    <message>
        <source>Library Appearance</source>
        <translation>資料庫外觀</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>淺色</translation>
    </message>
    <message>
        <source>Light Color</source>
        <translation>光暈顏色</translation>
    </message>
    <message>
        <source>Limited Access</source>
        <translation>有限存取</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>直線</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>線性</translation>
    </message>
    <message>
        <source>Linen</source>
        <translation>亞麻</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>線條</translation>
    </message>
    <message>
        <source>Link Format</source>
        <translation>連結格式</translation>
    </message>
    <message>
        <source>Link copied</source>
        <translation>已複製連結</translation>
    </message>
    <message>
        <source>LinkedIn</source>
        <translation>LinkedIn</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>連結</translation>
    </message>
    <message>
        <source>Load image</source>
        <translation>載入圖片</translation>
    </message>
    <message>
        <source>Loading History…</source>
        <translation>正在載入歷史記錄…</translation>
    </message>
    <message>
        <source>Loading image...</source>
        <translation>正在載入圖片...</translation>
    </message>
    <message>
        <source>Local Configuration</source>
        <translation>本機設定</translation>
    </message>
    <message>
        <source>Local service checks passed. Open Quillarbor to resolve original images.</source>
        <translation>本機服務檢查已通過。請開啟 Quillarbor 以解析原圖。</translation>
    </message>
    <message>
        <source>Local service is ready. Reload Quillarbor in your client&apos;s MCP settings if its tools are missing.</source>
        <translation>本機服務已就緒。如果缺少工具，請在用戶端的 MCP 設定中重新載入 Quillarbor。</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Lock Annotation</source>
        <translation>鎖定標註</translation>
    </message>
    <message>
        <source>Lock Aspect Ratio</source>
        <translation>鎖定長寬比</translation>
    </message>
    <message>
        <source>Lock position</source>
        <translation>鎖定位置</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>已鎖定</translation>
    </message>
    <message>
        <source>Login Items Permission</source>
        <translation>登入項目權限</translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation>無損</translation>
    </message>
    <message>
        <source>MCP: exported, not yet loaded by a client</source>
        <translation>MCP：已匯出，尚未被用戶端載入</translation>
    </message>
    <message>
        <source>MCP: registered</source>
        <translation>MCP：已註冊</translation>
    </message>
    <message>
        <source>MCP: unavailable</source>
        <translation>MCP：無法使用</translation>
    </message>
    <message>
        <source>Mac App Store</source>
        <translation>Mac App Store</translation>
    </message>
    <message>
        <source>Made for the Keyboard</source>
        <translation>為鍵盤而生</translation>
    </message>
    <message>
        <source>Make Default</source>
        <translation>設為預設</translation>
    </message>
    <message>
        <source>Manage History</source>
        <translation>管理歷史記錄</translation>
    </message>
    <message>
        <source>Manage History...</source>
        <translation>管理歷史記錄...</translation>
    </message>
    <message>
        <source>Manage Presets</source>
        <translation>管理預設集</translation>
    </message>
    <message>
        <source>Maximum items</source>
        <translation>項目數上限</translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation>網狀漸層</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>垂直置中</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>午夜</translation>
    </message>
    <message>
        <source>Midnight Dots</source>
        <translation>午夜圓點</translation>
    </message>
    <message>
        <source>Mint Dots</source>
        <translation>薄荷圓點</translation>
    </message>
    <message>
        <source>Mist</source>
        <translation>薄霧</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>模型</translation>
    </message>
    <message>
        <source>Moonstone</source>
        <translation>月光石</translation>
    </message>
    <message>
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>More Actions</source>
        <translation>更多動作</translation>
    </message>
    <message>
        <source>Move Selection</source>
        <translation>移動所選內容</translation>
    </message>
    <message>
        <source>Move by 10 Pixels</source>
        <translation>移動 10 像素</translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted.</source>
        <translation>將所有未收藏的項目移到「最近刪除」。</translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted?</source>
        <translation>要將所有未收藏的項目移到「最近刪除」嗎？</translation>
    </message>
    <message>
        <source>Move selected items to Recently Deleted.</source>
        <translation>將所選項目移到「最近刪除」。</translation>
    </message>
    <message>
        <source>Move to choose · Tab switches windows · Click to capture · Esc cancels</source>
        <translation>移動以選擇 · Tab 切換視窗 · 按一下以擷取 · Esc 取消</translation>
    </message>
    <message>
        <source>Multiple Selection</source>
        <translation>多重選取</translation>
    </message>
    <message>
        <source>My Preset</source>
        <translation>我的預設集</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Neutrals</source>
        <translation>中性色</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>永不</translation>
    </message>
    <message>
        <source>Night Grid</source>
        <translation>夜幕網格</translation>
    </message>
    <message>
        <source>No Custom Exclusions</source>
        <translation>沒有自訂排除項目</translation>
    </message>
    <message>
        <source>No Recent Copies</source>
        <translation>沒有最近複製的內容</translation>
    </message>
    <message>
        <source>No Results</source>
        <translation>沒有結果</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>未選取</translation>
    </message>
    <message>
        <source>No full-quality image file is available.</source>
        <translation>沒有可用的完整畫質圖片檔案。</translation>
    </message>
    <message>
        <source>No local file is available.</source>
        <translation>沒有可用的本機檔案。</translation>
    </message>
    <message>
        <source>No local source file is available.</source>
        <translation>沒有可用的本機來源檔案。</translation>
    </message>
    <message>
        <source>No new section could be added. Review the image, then continue or finish.</source>
        <translation>無法加入新的片段。請檢查圖片，然後繼續或完成。</translation>
    </message>
    <message>
        <source>No results for “%@”</source>
        <translation>沒有與「%@」相關的結果</translation>
    </message>
    <message>
        <source>No screen locker answers on the session bus, so locking cannot pause capture here.</source>
        <translation>工作階段匯流排上沒有螢幕鎖定程式回應，因此鎖定螢幕無法在此暫停記錄。</translation>
    </message>
    <message>
        <source>No space left on the disk that holds the history.</source>
        <translation>存放歷史記錄的磁碟已沒有剩餘空間。</translation>
    </message>
    <message>
        <source>No text found in this region</source>
        <translation>此區域中找不到文字</translation>
    </message>
    <message>
        <source>No uploads yet</source>
        <translation>尚無上傳記錄</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>雜訊</translation>
    </message>
    <message>
        <source>Non-favorite storage limit</source>
        <translation>未收藏項目儲存上限</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>Northern Lights</source>
        <translation>北極光</translation>
    </message>
    <message>
        <source>Not Authorized</source>
        <translation>未授權</translation>
    </message>
    <message>
        <source>Not available in this version.</source>
        <translation>此版本無法使用。</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>未選擇</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>編號</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Ocean</source>
        <translation>海洋</translation>
    </message>
    <message>
        <source>Ocean Glow</source>
        <translation>海洋光暈</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Older non-favorite items are moved to Recently Deleted automatically.</source>
        <translation>較舊的未收藏項目會自動移到「最近刪除」。</translation>
    </message>
    <message>
        <source>Older non-favorite items move to Recently Deleted when this limit is reached. 1 MiB = 1,048,576 bytes.</source>
        <translation>達到此上限時，較舊的未收藏項目會移到「最近刪除」。1 MiB = 1,048,576 位元組。</translation>
    </message>
    <message>
        <source>Ollama (On This Computer)</source>
        <translation>Ollama（本機）</translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose another translation service in Settings.</source>
        <translation>這部電腦不支援裝置端翻譯。請在設定中選擇其他翻譯服務。</translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose the OpenAI-compatible API, for example the Ollama preset on this computer.</source>
        <translation>這部電腦不支援裝置端翻譯。請選擇 OpenAI 相容 API，例如本機上的 Ollama 預設集。</translation>
    </message>
    <message>
        <source>Only %@ permission is accepted by default.</source>
        <translation>預設只接受 %@ 權限。</translation>
    </message>
    <message>
        <source>Only images matched to the current submission and copies into its workspace are allowed. Full clipboard history is not shared.</source>
        <translation>僅允許存取與目前提交相符的圖片，以及複製到其工作區的副本。不會分享完整的剪貼簿歷史記錄。</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Opacity needs a compositing window manager: without one, windows behind the pin cannot show through.</source>
        <translation>不透明度需要合成視窗管理員：否則固定圖片後方的視窗無法透出顯示。</translation>
    </message>
    <message>
        <source>Open Arrow</source>
        <translation>線形箭頭</translation>
    </message>
    <message>
        <source>Open Each Image in a New Window</source>
        <translation>在新視窗中開啟每張圖片</translation>
    </message>
    <message>
        <source>Open Graph</source>
        <translation>Open Graph</translation>
    </message>
    <message>
        <source>Open Image or Project…</source>
        <translation>開啟圖片或專案…</translation>
    </message>
    <message>
        <source>Open Quick Panel</source>
        <translation>開啟快速面板</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>開啟設定</translation>
    </message>
    <message>
        <source>Open With…</source>
        <translation>開啟方式…</translation>
    </message>
    <message>
        <source>Open in Browser</source>
        <translation>在瀏覽器中開啟</translation>
    </message>
    <message>
        <source>Open in Editor</source>
        <translation>在編輯器中開啟</translation>
    </message>
    <message>
        <source>Open preview when a large image becomes selected in the Quick Panel.</source>
        <translation>在快速面板中選取大圖片時開啟預覽。</translation>
    </message>
    <message>
        <source>Open the menu for additional item actions.</source>
        <translation>開啟選單以執行更多項目動作。</translation>
    </message>
    <message>
        <source>OpenAI-Compatible API</source>
        <translation>OpenAI 相容 API</translation>
    </message>
    <message>
        <source>Opening images…</source>
        <translation>正在開啟圖片…</translation>
    </message>
    <message>
        <source>Opening image…</source>
        <translation>正在開啟圖片…</translation>
    </message>
    <message>
        <source>Opening project…</source>
        <translation>正在開啟專案…</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>蘭紫</translation>
    </message>
    <message>
        <source>Origin Link could not start: %@</source>
        <translation>Origin Link 無法啟動：%@</translation>
    </message>
    <message>
        <source>Origin Link did not respond.</source>
        <translation>Origin Link 沒有回應。</translation>
    </message>
    <message>
        <source>Origin Link request failed.</source>
        <translation>Origin Link 要求失敗。</translation>
    </message>
    <message>
        <source>Origin Link socket path is too long.</source>
        <translation>Origin Link 通訊端路徑太長。</translation>
    </message>
    <message numerus="yes">
        <source>Origin Link: %lld Agents Connected</source>
        <translation>
            <numerusform>Origin Link：已連線 %lld 個代理程式</numerusform>
        </translation>
    </message>
    <message>
        <source>Origin Link: Not Connected</source>
        <translation>Origin Link：未連線</translation>
    </message>
    <message>
        <source>Origin Link: available</source>
        <translation>Origin Link：可使用</translation>
    </message>
    <message>
        <source>Origin Link: unavailable</source>
        <translation>Origin Link：無法使用</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原始</translation>
    </message>
    <message>
        <source>Original Size</source>
        <translation>原始大小</translation>
    </message>
    <message>
        <source>Original copied</source>
        <translation>已複製原圖</translation>
    </message>
    <message>
        <source>Original image could not be loaded.</source>
        <translation>無法載入原圖。</translation>
    </message>
    <message>
        <source>Original image references + MCP</source>
        <translation>原圖參照 + MCP</translation>
    </message>
    <message>
        <source>Original image references copied</source>
        <translation>已複製原圖參照</translation>
    </message>
    <message>
        <source>Original image references work with local MCP clients without a submission hook. Ordinary image attachments require the client to preserve an exact identity; compressed previews may not match. Websites and remote agents need a separate local-file transport.</source>
        <translation>原圖參照不需提交掛鉤即可在本機 MCP 用戶端中使用。一般圖片附件需要用戶端保留確切的識別資訊；壓縮後的預覽可能無法比對。網站和遠端代理程式需要另外的本機檔案傳輸方式。</translation>
    </message>
    <message>
        <source>Original images, files, and generated thumbnails.</source>
        <translation>原圖、檔案和產生的縮圖。</translation>
    </message>
    <message>
        <source>Original path copied</source>
        <translation>已複製原始路徑</translation>
    </message>
    <message>
        <source>Original pixel dimensions are preserved. Smart Lossless chooses the smaller supported file. Original files and animations may retain metadata.</source>
        <translation>保留原始像素尺寸。「智慧無損」會選擇較小的支援檔案。原始檔案和動畫可能會保留中繼資料。</translation>
    </message>
    <message>
        <source>Original references work through standard MCP. If the tool list is missing, reload the Quillarbor server in this client&apos;s MCP settings.</source>
        <translation>原圖參照透過標準 MCP 運作。如果缺少工具清單，請在此用戶端的 MCP 設定中重新載入 Quillarbor 伺服器。</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Padding</source>
        <translation>邊距</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Page Down</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Page Up</translation>
    </message>
    <message>
        <source>Pan Canvas</source>
        <translation>平移畫布</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼上</translation>
    </message>
    <message>
        <source>Paste Image</source>
        <translation>貼上圖片</translation>
    </message>
    <message>
        <source>Paste Selected</source>
        <translation>貼上所選項目</translation>
    </message>
    <message>
        <source>Paste Selection</source>
        <translation>貼上所選內容</translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation>貼上為純文字</translation>
    </message>
    <message>
        <source>Paste automatically</source>
        <translation>自動貼上</translation>
    </message>
    <message>
        <source>Paste normally. Use the original.</source>
        <translation>照常貼上，使用原件。</translation>
    </message>
    <message>
        <source>Paste original image references</source>
        <translation>貼上原圖參照</translation>
    </message>
    <message>
        <source>Paste selected items into the previous application.</source>
        <translation>將所選項目貼到上一個應用程式中。</translation>
    </message>
    <message>
        <source>Paste text without its original formatting.</source>
        <translation>貼上文字時不保留原有格式。</translation>
    </message>
    <message>
        <source>Paste the service&apos;s API key</source>
        <translation>貼上該服務的 API 金鑰</translation>
    </message>
    <message>
        <source>Pastel</source>
        <translation>粉彩</translation>
    </message>
    <message>
        <source>Pasting images from the Quick Panel into this app shares exact originals through a reference. Normal image copying remains available.</source>
        <translation>從快速面板將圖片貼到此應用程式時，會透過參照分享確切的原圖。一般的圖片複製仍然可用。</translation>
    </message>
    <message>
        <source>Pasting images…</source>
        <translation>正在貼上圖片…</translation>
    </message>
    <message>
        <source>Path Prefix</source>
        <translation>路徑前綴</translation>
    </message>
    <message>
        <source>Path-style URLs</source>
        <translation>路徑樣式 URL</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>圖樣</translation>
    </message>
    <message>
        <source>Pattern Opacity</source>
        <translation>圖樣不透明度</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>Pause Recording</source>
        <translation>暫停記錄</translation>
    </message>
    <message>
        <source>Pause Until Tomorrow</source>
        <translation>暫停至明天</translation>
    </message>
    <message>
        <source>Pause capture while the screen is locked</source>
        <translation>鎖定螢幕時暫停記錄</translation>
    </message>
    <message>
        <source>Pause for 30 Minutes</source>
        <translation>暫停 30 分鐘</translation>
    </message>
    <message>
        <source>Peach Sky</source>
        <translation>蜜桃天空</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>鉛筆</translation>
    </message>
    <message>
        <source>Permanently delete every item in Recently Deleted?</source>
        <translation>要永久刪除「最近刪除」中的所有項目嗎？</translation>
    </message>
    <message>
        <source>Permanently delete selected items?</source>
        <translation>要永久刪除所選項目嗎？</translation>
    </message>
    <message>
        <source>Permanently delete trash after</source>
        <translation>最近刪除的項目保留時間</translation>
    </message>
    <message>
        <source>Permanently remove every item currently in Recently Deleted.</source>
        <translation>永久移除目前位於「最近刪除」中的所有項目。</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>權限</translation>
    </message>
    <message>
        <source>Permissions are stored independently for each connected agent.</source>
        <translation>每個已連線代理程式的權限都會分別儲存。</translation>
    </message>
    <message>
        <source>Pick Color from Screen</source>
        <translation>從螢幕取色</translation>
    </message>
    <message>
        <source>Pin to Screen</source>
        <translation>固定到螢幕</translation>
    </message>
    <message>
        <source>Pixel Magnifier</source>
        <translation>像素放大鏡</translation>
    </message>
    <message>
        <source>Pixelate</source>
        <translation>像素化</translation>
    </message>
    <message>
        <source>Pixelation Strength</source>
        <translation>像素化強度</translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation>像素</translation>
    </message>
    <message>
        <source>Place matched source files in the workspace used by this agent.</source>
        <translation>將相符的來源檔案放入此代理程式使用的工作區。</translation>
    </message>
    <message>
        <source>Plain Text</source>
        <translation>純文字</translation>
    </message>
    <message>
        <source>Play sound when a copy is saved</source>
        <translation>儲存複製內容時播放音效</translation>
    </message>
    <message>
        <source>Porcelain</source>
        <translation>瓷白</translation>
    </message>
    <message>
        <source>Preparing Quillarbor %1…</source>
        <translation>正在準備 Quillarbor %1…</translation>
    </message>
    <message>
        <source>Preparing image…</source>
        <translation>正在準備圖片…</translation>
    </message>
    <message>
        <source>Preparing output…</source>
        <translation>正在準備輸出…</translation>
    </message>
    <message>
        <source>Preparing text recognition for first use…</source>
        <translation>正在為首次使用準備文字辨識…</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>預設集</translation>
    </message>
    <message>
        <source>Preset archive (*.json)</source>
        <translation>預設集封存檔 (*.json)</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>預覽</translation>
    </message>
    <message>
        <source>Preview Position</source>
        <translation>預覽位置</translation>
    </message>
    <message>
        <source>Preview hidden to protect this value.</source>
        <translation>為保護此內容，已隱藏預覽。</translation>
    </message>
    <message>
        <source>Preview sound</source>
        <translation>試聽音效</translation>
    </message>
    <message>
        <source>Preview the primary selected item.</source>
        <translation>預覽主要選取的項目。</translation>
    </message>
    <message>
        <source>Preview will hide in 10 seconds</source>
        <translation>預覽將在 10 秒後隱藏</translation>
    </message>
    <message>
        <source>Previews will collapse soon</source>
        <translation>預覽即將收合</translation>
    </message>
    <message>
        <source>Printable keys need a modifier so search remains usable.</source>
        <translation>可列印的按鍵需要搭配輔助按鍵，以免影響搜尋。</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>列印…</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>隱私權</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>隱私權與安全性</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>隱私權政策</translation>
    </message>
    <message>
        <source>Private Diagnostics</source>
        <translation>私密診斷</translation>
    </message>
    <message>
        <source>Processed on this computer</source>
        <translation>在這部電腦上處理</translation>
    </message>
    <message>
        <source>Product Hunt</source>
        <translation>Product Hunt</translation>
    </message>
    <message>
        <source>Prompt Hook + MCP</source>
        <translation>提示掛鉤 + MCP</translation>
    </message>
    <message>
        <source>Prompt hook: installed</source>
        <translation>提示掛鉤：已安裝</translation>
    </message>
    <message>
        <source>Prompt hook: not used</source>
        <translation>提示掛鉤：未使用</translation>
    </message>
    <message>
        <source>Prompt hook: unavailable</source>
        <translation>提示掛鉤：無法使用</translation>
    </message>
    <message>
        <source>Prompt text, image content, full paths, and credentials are never written to diagnostic logs.</source>
        <translation>提示詞文字、圖片內容、完整路徑和憑證絕不會寫入診斷記錄檔。</translation>
    </message>
    <message>
        <source>Protection</source>
        <translation>保護</translation>
    </message>
    <message>
        <source>Public Image URL</source>
        <translation>公開圖片 URL</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>品質</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>已排入佇列</translation>
    </message>
    <message>
        <source>Quick Panel</source>
        <translation>快速面板</translation>
    </message>
    <message>
        <source>Quick Panel Preview</source>
        <translation>快速面板預覽</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>快速設定</translation>
    </message>
    <message>
        <source>Quillarbor</source>
        <translation>Quillarbor</translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2.</source>
        <translation>Quillarbor %1 現已推出，你目前的版本為 %2。</translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2. Would you like to install it now?</source>
        <translation>Quillarbor %1 現已推出，你目前的版本為 %2。要立即安裝嗎？</translation>
    </message>
    <message>
        <source>Quillarbor %1 is ready to install</source>
        <translation>Quillarbor %1 已可安裝</translation>
    </message>
    <message>
        <source>Quillarbor %1 is the newest version available.</source>
        <translation>Quillarbor %1 已是最新版本。</translation>
    </message>
    <message>
        <source>Quillarbor Capture</source>
        <translation>Quillarbor 擷取</translation>
    </message>
    <message>
        <source>Quillarbor Library</source>
        <translation>Quillarbor 資料庫</translation>
    </message>
    <message>
        <source>Quillarbor Scrolling Capture</source>
        <translation>Quillarbor 捲動擷取</translation>
    </message>
    <message>
        <source>Quillarbor cannot exclude itself.</source>
        <translation>Quillarbor 無法排除自己。</translation>
    </message>
    <message>
        <source>Quillarbor denied the request.</source>
        <translation>Quillarbor 拒絕了該要求。</translation>
    </message>
    <message>
        <source>Quillarbor did not quit</source>
        <translation>Quillarbor 未結束</translation>
    </message>
    <message>
        <source>Quillarbor edited image (full quality):</source>
        <translation>Quillarbor 編輯後的圖片（完整畫質）：</translation>
    </message>
    <message>
        <source>Quillarbor helper exit: %@</source>
        <translation>Quillarbor 輔助程式結束代碼：%@</translation>
    </message>
    <message>
        <source>Quillarbor helper signal: %@</source>
        <translation>Quillarbor 輔助程式訊號：%@</translation>
    </message>
    <message>
        <source>Quillarbor is not running or Origin Link is unavailable.</source>
        <translation>Quillarbor 未執行或 Origin Link 無法使用。</translation>
    </message>
    <message>
        <source>Quillarbor may not write to the folder that holds the history.</source>
        <translation>Quillarbor 無權寫入存放歷史記錄的資料夾。</translation>
    </message>
    <message>
        <source>Quillarbor must be running before an agent can connect.</source>
        <translation>必須先執行 Quillarbor，代理程式才能連線。</translation>
    </message>
    <message>
        <source>Quillarbor native helpers are incomplete.</source>
        <translation>Quillarbor 的輔助程式不完整。</translation>
    </message>
    <message>
        <source>Quillarbor original images (full quality):</source>
        <translation>Quillarbor 原始圖片（完整畫質）：</translation>
    </message>
    <message>
        <source>Quillarbor removes the oldest non-favorite items when this limit is reached.</source>
        <translation>達到此上限時，Quillarbor 會移除最舊的未收藏項目。</translation>
    </message>
    <message>
        <source>Quillarbor returned an invalid broker response.</source>
        <translation>Quillarbor 傳回了無效的中介回應。</translation>
    </message>
    <message>
        <source>Quillarbor will ignore clipboard changes made by this application.</source>
        <translation>Quillarbor 將忽略此應用程式造成的剪貼簿變更。</translation>
    </message>
    <message>
        <source>Quillarbor will remove only its managed MCP entry, prompt hook, and local credential for this agent.</source>
        <translation>Quillarbor 只會移除它為此代理程式管理的 MCP 項目、提示掛鉤和本機憑證。</translation>
    </message>
    <message>
        <source>Quit Quillarbor</source>
        <translation>結束 Quillarbor</translation>
    </message>
    <message>
        <source>Qwen (International)</source>
        <translation>Qwen（國際）</translation>
    </message>
    <message>
        <source>Qwen (Mainland China)</source>
        <translation>Qwen（中國大陸）</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>放射狀</translation>
    </message>
    <message>
        <source>Read images matched to the current prompt</source>
        <translation>讀取與目前提示詞相符的圖片</translation>
    </message>
    <message>
        <source>Read these original images with Quillarbor in the current workspace.</source>
        <translation>請透過 Quillarbor 在目前的工作區讀取這些原始圖片。</translation>
    </message>
    <message>
        <source>Read this edited image with Quillarbor in the current workspace.</source>
        <translation>請透過 Quillarbor 在目前的工作區讀取這張編輯後的圖片。</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>最近使用</translation>
    </message>
    <message>
        <source>Recent Copies</source>
        <translation>最近複製</translation>
    </message>
    <message>
        <source>Recent Images</source>
        <translation>最近的圖片</translation>
    </message>
    <message>
        <source>Recent Screenshots</source>
        <translation>最近截圖</translation>
    </message>
    <message numerus="yes">
        <source>Recent Screenshots: %lld</source>
        <translation>
            <numerusform>最近截圖：%lld</numerusform>
        </translation>
    </message>
    <message>
        <source>Recent screenshots stay on this computer for seven days. Export or enable history to keep them longer.</source>
        <translation>最近的截圖會在這部電腦上保留七天。匯出或啟用歷史記錄可保留更久。</translation>
    </message>
    <message>
        <source>Recently Deleted</source>
        <translation>最近刪除</translation>
    </message>
    <message>
        <source>Recently Deleted Is Empty</source>
        <translation>「最近刪除」是空的</translation>
    </message>
    <message>
        <source>Recently Deleted storage</source>
        <translation>最近刪除佔用空間</translation>
    </message>
    <message>
        <source>Recognition runs on this computer. Shortcuts can be changed in Shortcuts.</source>
        <translation>辨識在這部電腦上進行。可在「快速鍵」中變更快速鍵。</translation>
    </message>
    <message>
        <source>Recognize Screen Text</source>
        <translation>辨識螢幕文字</translation>
    </message>
    <message>
        <source>Recognize Text</source>
        <translation>辨識文字</translation>
    </message>
    <message>
        <source>Recognize and Translate Screen Text</source>
        <translation>辨識並翻譯螢幕文字</translation>
    </message>
    <message>
        <source>Recognize and Translate Text</source>
        <translation>辨識並翻譯文字</translation>
    </message>
    <message>
        <source>Recognized Text</source>
        <translation>辨識出的文字</translation>
    </message>
    <message>
        <source>Recognized text is copied automatically with a brief notification. Turn this on to also review and edit the result.</source>
        <translation>辨識出的文字會自動複製，並顯示簡短通知。開啟此項後還可以檢查和編輯結果。</translation>
    </message>
    <message>
        <source>Recognized text is sent to this service only when you translate. The API key stays in this computer&apos;s keyring.</source>
        <translation>僅在你翻譯時，辨識出的文字才會傳送到此服務。API 金鑰會保存在這部電腦的鑰匙圈中。</translation>
    </message>
    <message>
        <source>Recognizing text…</source>
        <translation>正在辨識文字…</translation>
    </message>
    <message>
        <source>Record clipboard history</source>
        <translation>記錄剪貼簿歷史</translation>
    </message>
    <message>
        <source>Recoverable until the trash retention period ends; empty Recently Deleted to free this space now.</source>
        <translation>在保留期限結束前可以復原；清空「最近刪除」可立即釋放此空間。</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>區域</translation>
    </message>
    <message>
        <source>Release Notes:</source>
        <translation>版本資訊：</translation>
    </message>
    <message>
        <source>Release to recognize text</source>
        <translation>放開以辨識文字</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>稍後提醒我</translation>
    </message>
    <message>
        <source>Remind Me in 24 Hours</source>
        <translation>24 小時後提醒我</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Remove %@</source>
        <translation>移除 %@</translation>
    </message>
    <message>
        <source>Remove Image Host?</source>
        <translation>要移除圖床嗎？</translation>
    </message>
    <message>
        <source>Remove Selected from Favorites</source>
        <translation>從收藏中移除所選項目</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>從收藏中移除</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>修復</translation>
    </message>
    <message>
        <source>Repair Connection</source>
        <translation>修復連線</translation>
    </message>
    <message>
        <source>Representations</source>
        <translation>格式資料</translation>
    </message>
    <message>
        <source>Request is expired, already used, or bound to another agent.</source>
        <translation>要求已過期、已被使用或已繫結到其他代理程式。</translation>
    </message>
    <message>
        <source>Reset Crop</source>
        <translation>重設裁切</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>還原</translation>
    </message>
    <message>
        <source>Restore All Defaults</source>
        <translation>全部還原為預設值</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>還原為預設值</translation>
    </message>
    <message>
        <source>Restore Default Actions</source>
        <translation>還原預設動作</translation>
    </message>
    <message>
        <source>Restore Screenshot Preview</source>
        <translation>還原截圖預覽</translation>
    </message>
    <message>
        <source>Resume Recording</source>
        <translation>繼續記錄</translation>
    </message>
    <message>
        <source>Retention</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重試</translation>
    </message>
    <message>
        <source>Retry Upload</source>
        <translation>重新上傳</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Return to the previous app and paste the Quick Panel selection. Quillarbor sends one Ctrl+V, which needs synthetic input (XTEST).</source>
        <translation>返回上一個應用程式並貼上快速面板中的所選內容。Quillarbor 會傳送一次 Ctrl+V，這需要模擬輸入 (XTEST)。</translation>
    </message>
    <message>
        <source>Reverse Direction</source>
        <translation>反轉方向</translation>
    </message>
    <message>
        <source>Review Suggested Redactions</source>
        <translation>檢查建議的遮蓋</translation>
    </message>
    <message>
        <source>Review the image before sharing. Detection can miss sensitive information.</source>
        <translation>分享前請檢查圖片。偵測可能會遺漏敏感資訊。</translation>
    </message>
    <message>
        <source>Ribbons</source>
        <translation>緞帶</translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation>格式化文字</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>靠右對齊</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>玫瑰</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>向右旋轉</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>大圓角</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>圓角</translation>
    </message>
    <message>
        <source>Sage</source>
        <translation>鼠尾草</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>沙色</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Save Editable Project…</source>
        <translation>儲存可編輯的專案…</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>儲存預設集</translation>
    </message>
    <message>
        <source>Save Preset…</source>
        <translation>儲存預設集…</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>儲存專案</translation>
    </message>
    <message>
        <source>Save and Test Upload</source>
        <translation>儲存並測試上傳</translation>
    </message>
    <message>
        <source>Save copied text, images, and files so they remain available later.</source>
        <translation>儲存複製的文字、圖片和檔案，以便日後使用。</translation>
    </message>
    <message>
        <source>Save to Clipboard History</source>
        <translation>儲存到剪貼簿歷史記錄</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>已儲存</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>儲存…</translation>
    </message>
    <message>
        <source>Screen Recording Permission</source>
        <translation>螢幕錄製權限</translation>
    </message>
    <message>
        <source>Screen capture needs an X11 session.</source>
        <translation>螢幕擷取需要 X11 工作階段。</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>截圖</translation>
    </message>
    <message>
        <source>Screenshot Tools</source>
        <translation>截圖工具</translation>
    </message>
    <message>
        <source>Screenshot project (*.quillarborshot)</source>
        <translation>截圖專案 (*.quillarborshot)</translation>
    </message>
    <message>
        <source>Screenshot shortcuts can be changed in Shortcuts.</source>
        <translation>可在「快速鍵」中變更截圖快速鍵。</translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation>截圖</translation>
    </message>
    <message>
        <source>Scroll Horizontally</source>
        <translation>水平捲動</translation>
    </message>
    <message>
        <source>Scroll Vertically</source>
        <translation>垂直捲動</translation>
    </message>
    <message>
        <source>Scroll slowly, then choose Finish.</source>
        <translation>請緩慢捲動，然後選擇「完成」。</translation>
    </message>
    <message>
        <source>Scrolling Capture</source>
        <translation>捲動擷取</translation>
    </message>
    <message>
        <source>Scrolling stopped. Review the image, continue, or finish.</source>
        <translation>捲動已停止。請檢查圖片，然後繼續或完成。</translation>
    </message>
    <message>
        <source>Seam</source>
        <translation>接縫</translation>
    </message>
    <message>
        <source>Search Applications</source>
        <translation>搜尋應用程式</translation>
    </message>
    <message>
        <source>Search Settings</source>
        <translation>搜尋設定</translation>
    </message>
    <message>
        <source>Search clipboard history (Ctrl+F)</source>
        <translation>搜尋剪貼簿歷史記錄 (Ctrl+F)</translation>
    </message>
    <message>
        <source>Search clipboard...</source>
        <translation>搜尋剪貼簿...</translation>
    </message>
    <message>
        <source>Search complete clipboard history</source>
        <translation>搜尋完整的剪貼簿歷史記錄</translation>
    </message>
    <message>
        <source>Search history</source>
        <translation>搜尋歷史記錄</translation>
    </message>
    <message>
        <source>Search index, metadata, and clipboard text.</source>
        <translation>搜尋索引、中繼資料和剪貼簿文字。</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>秒數</translation>
    </message>
    <message>
        <source>Seconds (15–3600)</source>
        <translation>秒數（15–3600）</translation>
    </message>
    <message>
        <source>Secret Access Key</source>
        <translation>私密存取金鑰</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選取</translation>
    </message>
    <message>
        <source>Select All Annotations</source>
        <translation>選取所有標註</translation>
    </message>
    <message>
        <source>Select Another Region</source>
        <translation>選取其他區域</translation>
    </message>
    <message>
        <source>Select Start, then scroll inside the outline</source>
        <translation>選擇「開始」，然後在外框內捲動</translation>
    </message>
    <message>
        <source>Select a screen region to extract text without saving a screenshot.</source>
        <translation>選取螢幕區域以取得其中的文字，而不儲存截圖。</translation>
    </message>
    <message>
        <source>Select a screen region to recognize its text and translate it with the service chosen in Settings.</source>
        <translation>選取螢幕區域以辨識其中的文字，並使用設定中所選的服務進行翻譯。</translation>
    </message>
    <message>
        <source>Select an item to inspect its source and formats.</source>
        <translation>選取一個項目以檢視其來源和格式。</translation>
    </message>
    <message>
        <source>Select annotations to change their style, or choose a tool to draw.</source>
        <translation>選取標註以變更其樣式，或選擇工具進行繪製。</translation>
    </message>
    <message>
        <source>Selected annotation</source>
        <translation>所選標註</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>所選內容</translation>
    </message>
    <message>
        <source>Send Backward</source>
        <translation>下移一層</translation>
    </message>
    <message>
        <source>Send Full-Quality Originals</source>
        <translation>傳送完整畫質原圖</translation>
    </message>
    <message>
        <source>Send by Email…</source>
        <translation>透過電子郵件傳送…</translation>
    </message>
    <message>
        <source>Sensitive content</source>
        <translation>敏感內容</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>服務</translation>
    </message>
    <message>
        <source>Session Token (Optional)</source>
        <translation>工作階段權杖（選用）</translation>
    </message>
    <message>
        <source>Set up a translation service in Settings › Text Recognition &amp; Translation.</source>
        <translation>請在「設定 › 文字辨識與翻譯」中設定翻譯服務。</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Settings for new annotations of this tool.</source>
        <translation>此工具新標註的設定。</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>設定...</translation>
    </message>
    <message>
        <source>Setup Failed</source>
        <translation>設定失敗</translation>
    </message>
    <message>
        <source>Setup Instructions</source>
        <translation>設定說明</translation>
    </message>
    <message>
        <source>Setup prompt copied</source>
        <translation>已複製設定提示詞</translation>
    </message>
    <message>
        <source>Setup prompt copied. Paste it into your agent to continue.</source>
        <translation>已複製設定提示詞。請將其貼到你的代理程式中以繼續。</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>陰影</translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation>陰影不透明度</translation>
    </message>
    <message>
        <source>Share Originals, Keep History Private</source>
        <translation>分享原圖，歷史記錄保持私密</translation>
    </message>
    <message>
        <source>Share…</source>
        <translation>分享…</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>直角</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>快速鍵</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>Show / Hide Pinned Images</source>
        <translation>顯示/隱藏固定的圖片</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>顯示詳細資訊</translation>
    </message>
    <message>
        <source>Show Floating Preview</source>
        <translation>顯示浮動預覽</translation>
    </message>
    <message>
        <source>Show Inspector</source>
        <translation>顯示檢閱器</translation>
    </message>
    <message>
        <source>Show More</source>
        <translation>顯示更多</translation>
    </message>
    <message>
        <source>Show More Uploads</source>
        <translation>顯示更多上傳記錄</translation>
    </message>
    <message>
        <source>Show Quick Panel from any application.</source>
        <translation>在任何應用程式中顯示快速面板。</translation>
    </message>
    <message numerus="yes">
        <source>Show Recent Screenshots (%lld)</source>
        <translation>
            <numerusform>顯示最近截圖（%lld）</numerusform>
        </translation>
    </message>
    <message>
        <source>Show Recognized Text Window</source>
        <translation>顯示辨識文字視窗</translation>
    </message>
    <message>
        <source>Show Screenshot Count in Tray</source>
        <translation>在系統匣中顯示截圖數量</translation>
    </message>
    <message>
        <source>Show icon in task bar</source>
        <translation>在工作列顯示圖示</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>在檔案管理員中顯示</translation>
    </message>
    <message>
        <source>Show source applications</source>
        <translation>顯示來源應用程式</translation>
    </message>
    <message>
        <source>Show the hidden value</source>
        <translation>顯示隱藏的內容</translation>
    </message>
    <message>
        <source>Show the next part of the text</source>
        <translation>顯示文字的下一部分</translation>
    </message>
    <message>
        <source>Show the selected file in the file manager.</source>
        <translation>在檔案管理員中顯示所選檔案。</translation>
    </message>
    <message>
        <source>Showing the first %1 of %2 characters.</source>
        <translation>正在顯示 %2 個字元中的前 %1 個。</translation>
    </message>
    <message>
        <source>Shown as code: the text reads as code rather than Markdown.</source>
        <translation>以程式碼形式顯示：此文字看起來是程式碼而非 Markdown。</translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation>隨機</translation>
    </message>
    <message>
        <source>Sign in to NodeImage with NodeSeek, then copy your API key from its API panel.</source>
        <translation>使用 NodeSeek 登入 NodeImage，然後從其 API 面板複製你的 API 金鑰。</translation>
    </message>
    <message>
        <source>Sign in to an X11 session, or one with XWayland, and start Quillarbor there.</source>
        <translation>請登入 X11 工作階段或具備 XWayland 的工作階段，並在其中啟動 Quillarbor。</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>略過此版本</translation>
    </message>
    <message>
        <source>Slate</source>
        <translation>石板灰</translation>
    </message>
    <message>
        <source>Smart Lossless</source>
        <translation>智慧無損</translation>
    </message>
    <message>
        <source>Social</source>
        <translation>社群媒體</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>柔和</translation>
    </message>
    <message>
        <source>Soft Chime</source>
        <translation>柔和鈴聲</translation>
    </message>
    <message>
        <source>Soft Tap</source>
        <translation>輕敲</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>軟體更新</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>純色</translation>
    </message>
    <message>
        <source>Solid Redaction</source>
        <translation>純色遮蓋</translation>
    </message>
    <message>
        <source>Some clients preserve this marker; original references work even when they do not.</source>
        <translation>有些用戶端會保留此標記；即使不保留，原圖參照也能正常運作。</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>音效</translation>
    </message>
    <message>
        <source>Sound volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>來源</translation>
    </message>
    <message>
        <source>Source Application</source>
        <translation>來源應用程式</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>空白鍵</translation>
    </message>
    <message>
        <source>Space + Drag</source>
        <translation>空白鍵 + 拖移</translation>
    </message>
    <message>
        <source>Spotlight</source>
        <translation>聚光燈</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>擴散</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Start Color</source>
        <translation>起始顏色</translation>
    </message>
    <message>
        <source>Step Counter</source>
        <translation>步驟編號</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>儲存空間</translation>
    </message>
    <message>
        <source>Storage Policy</source>
        <translation>儲存原則</translation>
    </message>
    <message>
        <source>Storage Usage</source>
        <translation>儲存空間用量</translation>
    </message>
    <message>
        <source>Storage used</source>
        <translation>已用空間</translation>
    </message>
    <message>
        <source>Stored locally</source>
        <translation>儲存在本機</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>筆畫</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>樣式</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>樣式</translation>
    </message>
    <message>
        <source>Suggest Background Color</source>
        <translation>建議背景顏色</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>日落</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>System</source>
        <translation>跟隨系統</translation>
    </message>
    <message>
        <source>System Language</source>
        <translation>系統語言</translation>
    </message>
    <message>
        <source>System Permissions</source>
        <translation>系統權限</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Tapered Arrow</source>
        <translation>錐形箭頭</translation>
    </message>
    <message>
        <source>Technical Details</source>
        <translation>技術細節</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>測試</translation>
    </message>
    <message>
        <source>Test Image</source>
        <translation>測試圖片</translation>
    </message>
    <message>
        <source>Test Translation</source>
        <translation>測試翻譯</translation>
    </message>
    <message>
        <source>Test upload succeeded</source>
        <translation>測試上傳成功</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>Text Background</source>
        <translation>文字背景</translation>
    </message>
    <message>
        <source>Text Recognition</source>
        <translation>文字辨識</translation>
    </message>
    <message>
        <source>Text Recognition &amp; Translation</source>
        <translation>文字辨識與翻譯</translation>
    </message>
    <message>
        <source>Text Size</source>
        <translation>文字大小</translation>
    </message>
    <message>
        <source>Text copied to clipboard</source>
        <translation>已將文字複製到剪貼簿</translation>
    </message>
    <message>
        <source>Text recognition failed. Try again.</source>
        <translation>文字辨識失敗。請再試一次。</translation>
    </message>
    <message>
        <source>Text recognition is not available. Install the Tesseract language data and try again.</source>
        <translation>無法使用文字辨識。請安裝 Tesseract 語言資料後再試一次。</translation>
    </message>
    <message>
        <source>Text recognition took too long. Try again with this image or select a smaller area.</source>
        <translation>文字辨識耗時過長。請以此圖片再試一次，或選取較小的區域。</translation>
    </message>
    <message>
        <source>Text recognition was interrupted. Try again.</source>
        <translation>文字辨識已中斷。請再試一次。</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>紋理</translation>
    </message>
    <message>
        <source>That shortcut is already in use.</source>
        <translation>此快速鍵已被佔用。</translation>
    </message>
    <message>
        <source>That shortcut is assigned to another Quillarbor action.</source>
        <translation>此快速鍵已指派給 Quillarbor 的其他動作。</translation>
    </message>
    <message>
        <source>The Quick Panel shortcut could not be registered. Choose another shortcut in Settings.</source>
        <translation>無法註冊快速面板快速鍵。請在設定中選擇其他快速鍵。</translation>
    </message>
    <message>
        <source>The Quillarbor pairing request timed out.</source>
        <translation>Quillarbor 配對要求已逾時。</translation>
    </message>
    <message>
        <source>The Quillarbor pairing request was denied.</source>
        <translation>Quillarbor 配對要求遭到拒絕。</translation>
    </message>
    <message>
        <source>The X server&apos;s %@ extension</source>
        <translation>X 伺服器的 %@ 擴充功能</translation>
    </message>
    <message>
        <source>The answer was too large to read.</source>
        <translation>回應過大，無法讀取。</translation>
    </message>
    <message>
        <source>The approval could not be saved.</source>
        <translation>無法儲存核准結果。</translation>
    </message>
    <message>
        <source>The capture overlay could not take the keyboard. Close the window holding it and try again.</source>
        <translation>擷取覆蓋層無法取得鍵盤。請關閉佔用鍵盤的視窗後再試一次。</translation>
    </message>
    <message>
        <source>The capture was interrupted because a display changed.</source>
        <translation>由於顯示器發生變化，擷取已中斷。</translation>
    </message>
    <message>
        <source>The clipboard does not contain an image.</source>
        <translation>剪貼簿中沒有圖片。</translation>
    </message>
    <message>
        <source>The connection configuration could not be read.</source>
        <translation>無法讀取連線設定。</translation>
    </message>
    <message>
        <source>The connection to the translation service broke off. Try again.</source>
        <translation>與翻譯服務的連線已中斷。請再試一次。</translation>
    </message>
    <message>
        <source>The denial could not be saved.</source>
        <translation>無法儲存拒絕結果。</translation>
    </message>
    <message>
        <source>The disk that holds the history is read-only.</source>
        <translation>存放歷史記錄的磁碟為唯讀。</translation>
    </message>
    <message>
        <source>The downloaded update does not match its SHA-256 checksum, so it was not installed.</source>
        <translation>下載的更新與其 SHA-256 總和檢查碼不符，因此未安裝。</translation>
    </message>
    <message>
        <source>The downloaded update is not the size the update information gives, so it was not installed.</source>
        <translation>下載的更新大小與更新資訊不符，因此未安裝。</translation>
    </message>
    <message>
        <source>The existing quillarbor registration is not managed by Quillarbor.</source>
        <translation>現有的 quillarbor 註冊不受 Quillarbor 管理。</translation>
    </message>
    <message>
        <source>The file couldn’t be saved.</source>
        <translation>無法儲存檔案。</translation>
    </message>
    <message>
        <source>The full-resolution image is unavailable.</source>
        <translation>無法取得完整解析度的圖片。</translation>
    </message>
    <message>
        <source>The global shortcut works while Quillarbor is running, even when another app is active.</source>
        <translation>只要 Quillarbor 正在執行，即使其他應用程式處於作用中狀態，全域快速鍵也能使用。</translation>
    </message>
    <message>
        <source>The host closed the connection.</source>
        <translation>伺服器關閉了連線。</translation>
    </message>
    <message>
        <source>The host did not return a valid image URL. Check your upload history before retrying.</source>
        <translation>圖床未傳回有效的圖片 URL。重試前請檢查你的上傳記錄。</translation>
    </message>
    <message>
        <source>The host name could not be found.</source>
        <translation>找不到伺服器名稱。</translation>
    </message>
    <message>
        <source>The host refused the connection.</source>
        <translation>伺服器拒絕了連線。</translation>
    </message>
    <message>
        <source>The host&apos;s certificate could not be verified.</source>
        <translation>無法驗證伺服器的憑證。</translation>
    </message>
    <message>
        <source>The image could not be read for the upload.</source>
        <translation>無法讀取要上傳的圖片。</translation>
    </message>
    <message>
        <source>The image could not be rendered.</source>
        <translation>無法繪製圖片。</translation>
    </message>
    <message>
        <source>The image exceeds the host&apos;s upload limit. Choose compression in Image Hosting settings.</source>
        <translation>圖片超出了圖床的上傳限制。請在圖床設定中選擇壓縮方式。</translation>
    </message>
    <message>
        <source>The image host could not be reached. Check your connection and try again.</source>
        <translation>無法連線到圖床。請檢查你的網路連線後再試一次。</translation>
    </message>
    <message>
        <source>The image host did not answer in time. Check your upload history before retrying.</source>
        <translation>圖床未及時回應。重試前請檢查你的上傳記錄。</translation>
    </message>
    <message>
        <source>The image host rejected the request. Check your upload history before retrying.</source>
        <translation>圖床拒絕了要求。重試前請檢查你的上傳記錄。</translation>
    </message>
    <message>
        <source>The image host&apos;s quota or rate limit was reached. Try again later.</source>
        <translation>已達到圖床的配額或頻率限制。請稍後再試。</translation>
    </message>
    <message>
        <source>The installed MCP server or prompt hook failed its health check.</source>
        <translation>已安裝的 MCP 伺服器或提示掛鉤未通過健康檢查。</translation>
    </message>
    <message>
        <source>The item could not be placed on the clipboard.</source>
        <translation>無法將此項目放到剪貼簿上。</translation>
    </message>
    <message>
        <source>The limit applies only to active non-favorite history. Recently Deleted, favorites, screenshot projects and the database are separate.</source>
        <translation>此上限僅適用於目前未收藏的歷史記錄。「最近刪除」、收藏、截圖專案和資料庫另外計算。</translation>
    </message>
    <message>
        <source>The operation failed.</source>
        <translation>操作失敗。</translation>
    </message>
    <message>
        <source>The original image could not be read.</source>
        <translation>無法讀取原圖。</translation>
    </message>
    <message>
        <source>The pairing request could not be saved.</source>
        <translation>無法儲存配對要求。</translation>
    </message>
    <message>
        <source>The path could not be placed on the clipboard.</source>
        <translation>無法將路徑放到剪貼簿上。</translation>
    </message>
    <message>
        <source>The preview could not be shown: %1</source>
        <translation>無法顯示預覽：%1</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>無法啟動印表機。</translation>
    </message>
    <message>
        <source>The printer stopped before the last page.</source>
        <translation>印表機在最後一頁之前停止了。</translation>
    </message>
    <message>
        <source>The private local folder containing history data.</source>
        <translation>存放歷史記錄資料的私有本機資料夾。</translation>
    </message>
    <message>
        <source>The prompt event did not arrive in time.</source>
        <translation>提示事件未能及時送達。</translation>
    </message>
    <message>
        <source>The prompt event is too large.</source>
        <translation>提示事件太大。</translation>
    </message>
    <message>
        <source>The prompt&apos;s images could not be identified in time.</source>
        <translation>未能及時識別提示中的影像。</translation>
    </message>
    <message>
        <source>The public image URL must allow viewing without signing in. It is separate from the upload endpoint.</source>
        <translation>公開圖片 URL 必須允許不需登入即可檢視。它與上傳端點是分開的。</translation>
    </message>
    <message>
        <source>The relative path could not be copied.</source>
        <translation>無法複製相對路徑。</translation>
    </message>
    <message>
        <source>The repaired MCP server failed its health check.</source>
        <translation>修復後的 MCP 伺服器未通過健康檢查。</translation>
    </message>
    <message>
        <source>The saved credentials will be removed. Uploaded images will remain on the host.</source>
        <translation>已儲存的憑證將被移除。已上傳的圖片仍會保留在圖床上。</translation>
    </message>
    <message>
        <source>The screen image could not be read.</source>
        <translation>無法讀取螢幕畫面。</translation>
    </message>
    <message>
        <source>The screenshot could not be copied.</source>
        <translation>無法複製截圖。</translation>
    </message>
    <message>
        <source>The screenshot could not be rendered.</source>
        <translation>無法繪製截圖。</translation>
    </message>
    <message>
        <source>The screenshot could not be shared: %1</source>
        <translation>無法分享截圖：%1</translation>
    </message>
    <message>
        <source>The screenshot shortcut is in use. Choose another shortcut in Settings.</source>
        <translation>截圖快速鍵已被佔用。請在設定中選擇其他快速鍵。</translation>
    </message>
    <message>
        <source>The selected application does not have a desktop-file id.</source>
        <translation>所選應用程式沒有 desktop 檔案 ID。</translation>
    </message>
    <message>
        <source>The selected items use different tools.</source>
        <translation>所選項目使用了不同的工具。</translation>
    </message>
    <message>
        <source>The selected shortcut could not be registered.</source>
        <translation>無法註冊所選的快速鍵。</translation>
    </message>
    <message>
        <source>The selected window changed. Return to it and click Start, or scroll manually.</source>
        <translation>所選視窗已變更。請返回該視窗並按一下「開始」，或手動捲動。</translation>
    </message>
    <message>
        <source>The text could not be placed on the clipboard.</source>
        <translation>無法將文字放到剪貼簿上。</translation>
    </message>
    <message>
        <source>The total number of entries currently in your library.</source>
        <translation>你的資料庫中目前的項目總數。</translation>
    </message>
    <message>
        <source>The transfer failed.</source>
        <translation>傳輸失敗。</translation>
    </message>
    <message>
        <source>The translation service could not be reached. Try again.</source>
        <translation>無法連線到翻譯服務。請再試一次。</translation>
    </message>
    <message>
        <source>The translation service did not answer in time. Try again.</source>
        <translation>翻譯服務未及時回應。請再試一次。</translation>
    </message>
    <message>
        <source>The translation service returned no text. Try again.</source>
        <translation>翻譯服務未傳回任何文字。請再試一次。</translation>
    </message>
    <message>
        <source>The update archive could not be read: %@</source>
        <translation>無法讀取更新壓縮檔：%@</translation>
    </message>
    <message>
        <source>The update archive holds too many entries.</source>
        <translation>更新壓縮檔中的項目過多。</translation>
    </message>
    <message>
        <source>The update archive holds version %@ instead of %@.</source>
        <translation>更新壓縮檔中的版本為 %@，而非 %@。</translation>
    </message>
    <message>
        <source>The update archive is damaged: %@</source>
        <translation>更新壓縮檔已損毀：%@</translation>
    </message>
    <message>
        <source>The update archive is not a complete Quillarbor release, so it was not installed.</source>
        <translation>更新壓縮檔不是完整的 Quillarbor 發行版，因此未安裝。</translation>
    </message>
    <message>
        <source>The update archive unpacks to too much data.</source>
        <translation>更新壓縮檔解壓縮後的資料量過大。</translation>
    </message>
    <message>
        <source>The update could not be downloaded: %@</source>
        <translation>無法下載更新：%@</translation>
    </message>
    <message>
        <source>The update could not be installed: %@: %@</source>
        <translation>無法安裝更新：%@: %@</translation>
    </message>
    <message>
        <source>The update could not be saved: %@</source>
        <translation>無法儲存更新：%@</translation>
    </message>
    <message>
        <source>The update could not be unpacked: %@: %@</source>
        <translation>無法解壓縮更新：%@: %@</translation>
    </message>
    <message>
        <source>The update failed</source>
        <translation>更新失敗</translation>
    </message>
    <message>
        <source>The update information could not be read.</source>
        <translation>無法讀取更新資訊。</translation>
    </message>
    <message>
        <source>The update information is larger than 1 MiB.</source>
        <translation>更新資訊大於 1 MiB。</translation>
    </message>
    <message>
        <source>The update information is not signed by Quillarbor&apos;s developers, so it was ignored.</source>
        <translation>更新資訊未經 Quillarbor 開發者簽署，因此已忽略。</translation>
    </message>
    <message>
        <source>The update information is older than information Quillarbor received before, so it was ignored.</source>
        <translation>更新資訊比 Quillarbor 先前收到的資訊更舊，因此已忽略。</translation>
    </message>
    <message>
        <source>The update is installed when Quillarbor quits. Relaunch now to start using it.</source>
        <translation>更新將在 Quillarbor 結束時安裝。立即重新啟動即可開始使用。</translation>
    </message>
    <message>
        <source>The update server answered with status %@.</source>
        <translation>更新伺服器傳回了狀態 %@。</translation>
    </message>
    <message>
        <source>The update server could not be reached: %@</source>
        <translation>無法連線到更新伺服器：%@</translation>
    </message>
    <message>
        <source>The update server did not answer over a secure connection (HTTPS), so nothing was downloaded.</source>
        <translation>更新伺服器未透過安全連線（HTTPS）回應，因此未下載任何內容。</translation>
    </message>
    <message>
        <source>The update server did not answer within 30 seconds.</source>
        <translation>更新伺服器在 30 秒內未回應。</translation>
    </message>
    <message>
        <source>The update server sent a larger file than the update information gives.</source>
        <translation>更新伺服器傳送的檔案大於更新資訊中所述的大小。</translation>
    </message>
    <message>
        <source>The update server stopped answering for 30 seconds.</source>
        <translation>更新伺服器中途停止回應達 30 秒。</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a file with set-id bits (&quot;%@&quot;).</source>
        <translation>未安裝更新：其壓縮檔中含有設定了 set-id 位元的檔案（「%@」）。</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a path that leads outside its folder (&quot;%@&quot;).</source>
        <translation>未安裝更新：其壓縮檔中含有指向資料夾外部的路徑（「%@」）。</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a path through a file (&quot;%@&quot;).</source>
        <translation>未安裝更新：其壓縮檔中含有經過檔案的路徑（「%@」）。</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds an entry that is not a plain file or folder (&quot;%@&quot;).</source>
        <translation>未安裝更新：其壓縮檔中含有既非一般檔案也非資料夾的項目（「%@」）。</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds the same path twice (&quot;%@&quot;).</source>
        <translation>未安裝更新：其壓縮檔中同一路徑出現了兩次（「%@」）。</translation>
    </message>
    <message>
        <source>The update&apos;s program is not executable.</source>
        <translation>更新中的程式沒有執行權限。</translation>
    </message>
    <message>
        <source>There is nothing to print.</source>
        <translation>沒有可列印的內容。</translation>
    </message>
    <message>
        <source>These items will be removed from this library and cannot be restored.</source>
        <translation>這些項目將從此資料庫中移除，且無法復原。</translation>
    </message>
    <message>
        <source>This connection will be able to search saved clipboard text and file paths. Other connections keep their own permissions.</source>
        <translation>此連線將能夠搜尋已儲存的剪貼簿文字和檔案路徑。其他連線會保留各自的權限。</translation>
    </message>
    <message>
        <source>This copy of Quillarbor is managed by your system. Update it through your package manager.</source>
        <translation>此 Quillarbor 由你的系統管理。請透過套件管理程式進行更新。</translation>
    </message>
    <message>
        <source>This copy of Quillarbor was not installed from a Quillarbor release folder of your own, so it cannot replace itself. Update it through your package manager.</source>
        <translation>此 Quillarbor 並非從你自己的 Quillarbor 發行版資料夾安裝，因此無法自行替換。請透過套件管理程式進行更新。</translation>
    </message>
    <message>
        <source>This document cannot be previewed: the preview engine could not be loaded.</source>
        <translation>無法預覽此文件：無法載入預覽引擎。</translation>
    </message>
    <message>
        <source>This grants access only to exactly matched images in the current prompt and allows copies into its current workspace. Clipboard history search remains off.</source>
        <translation>此動作僅授予對目前提示詞中確切相符圖片的存取權限，並允許將其複製到目前的工作區。剪貼簿歷史記錄搜尋仍維持關閉。</translation>
    </message>
    <message>
        <source>This image format cannot be uploaded without losing quality or animation. Choose another host or format.</source>
        <translation>上傳此圖片格式會損失畫質或動畫。請選擇其他圖床或格式。</translation>
    </message>
    <message>
        <source>This image format is not supported.</source>
        <translation>不支援此圖片格式。</translation>
    </message>
    <message>
        <source>This image is too large. Export a smaller area or separate sections.</source>
        <translation>此圖片過大。請匯出較小的區域或分段匯出。</translation>
    </message>
    <message>
        <source>This image project is invalid or too large.</source>
        <translation>此圖片專案無效或過大。</translation>
    </message>
    <message>
        <source>This revokes the local credential. Remove the copied Quillarbor configuration from your client separately. Other connections are unaffected.</source>
        <translation>此動作將撤銷本機憑證。請另外從用戶端中移除已複製的 Quillarbor 設定。其他連線不受影響。</translation>
    </message>
    <message>
        <source>This text could not be rendered, so it is shown as plain text.</source>
        <translation>無法呈現此文字，因此以純文字顯示。</translation>
    </message>
    <message>
        <source>This text is no longer in the history.</source>
        <translation>此文字已不在歷史記錄中。</translation>
    </message>
    <message>
        <source>Tints</source>
        <translation>淺色調</translation>
    </message>
    <message>
        <source>Toggle Favorite</source>
        <translation>切換收藏</translation>
    </message>
    <message>
        <source>Toggle Inspector</source>
        <translation>切換檢閱器</translation>
    </message>
    <message>
        <source>Tool keys work on the canvas. Text fields keep normal typing.</source>
        <translation>工具快速鍵在畫布上生效。文字欄位中可正常輸入。</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>工具列</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>靠上對齊</translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation>左上角</translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation>右上角</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>翻譯</translation>
    </message>
    <message>
        <source>Translate Into</source>
        <translation>翻譯為</translation>
    </message>
    <message>
        <source>Translating…</source>
        <translation>正在翻譯…</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>翻譯</translation>
    </message>
    <message>
        <source>Translation Result</source>
        <translation>翻譯結果</translation>
    </message>
    <message>
        <source>Translation Service</source>
        <translation>翻譯服務</translation>
    </message>
    <message>
        <source>Translation copied to clipboard</source>
        <translation>已將譯文複製到剪貼簿</translation>
    </message>
    <message>
        <source>Translation failed (%d).</source>
        <translation>翻譯失敗 (%d)。</translation>
    </message>
    <message>
        <source>Translation failed (%d): %@</source>
        <translation>翻譯失敗 (%d)：%@</translation>
    </message>
    <message>
        <source>Translation is not available in this version of Quillarbor.</source>
        <translation>此版本的 Quillarbor 不提供翻譯功能。</translation>
    </message>
    <message>
        <source>Translucent Quick Panel</source>
        <translation>半透明快速面板</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>再試一次</translation>
    </message>
    <message>
        <source>Try a different word or filter.</source>
        <translation>請嘗試其他關鍵字或篩選條件。</translation>
    </message>
    <message>
        <source>Try another search or filter.</source>
        <translation>請嘗試其他搜尋內容或篩選條件。</translation>
    </message>
    <message>
        <source>Turn off to capture Quillarbor windows. Capture controls are always excluded.</source>
        <translation>關閉後可擷取 Quillarbor 視窗。擷取控制項一律不會被擷取。</translation>
    </message>
    <message>
        <source>Turn on the %@ extension in the X server&apos;s configuration.</source>
        <translation>請在 X 伺服器的設定中啟用 %@ 擴充功能。</translation>
    </message>
    <message>
        <source>Turn on “Launch at login” in Quillarbor&apos;s General settings.</source>
        <translation>請在 Quillarbor 的「一般」設定中開啟「登入時啟動」。</translation>
    </message>
    <message>
        <source>Type shortcut</source>
        <translation>輸入快速鍵</translation>
    </message>
    <message>
        <source>Type to search. Tab enters results, arrow keys select, Return pastes, and Space previews. Right-click a card for its actions.</source>
        <translation>輸入即可搜尋。按 Tab 進入結果，方向鍵選取，Return 貼上，空白鍵預覽。在卡片上按右鍵可檢視其動作。</translation>
    </message>
    <message>
        <source>UU Remote</source>
        <translation>UU 遠端</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>無法使用</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>復原</translation>
    </message>
    <message>
        <source>Undo Section</source>
        <translation>復原片段</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>取消群組</translation>
    </message>
    <message>
        <source>Universal MCP</source>
        <translation>通用 MCP</translation>
    </message>
    <message>
        <source>Universal MCP · manual invocation</source>
        <translation>通用 MCP · 手動呼叫</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Unknown App</source>
        <translation>不明的應用程式</translation>
    </message>
    <message>
        <source>Unknown command %@.</source>
        <translation>未知的命令 %@。</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>無限制</translation>
    </message>
    <message>
        <source>Unlock Annotation</source>
        <translation>解除鎖定標註</translation>
    </message>
    <message>
        <source>Unlock Pinned Images</source>
        <translation>解除鎖定固定的圖片</translation>
    </message>
    <message>
        <source>Unlock position</source>
        <translation>解除鎖定位置</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>有可用的更新</translation>
    </message>
    <message>
        <source>Update this connection without pairing again or changing its permissions.</source>
        <translation>更新此連線，不需重新配對，也不會變更其權限。</translation>
    </message>
    <message>
        <source>Updates are not available in this build of Quillarbor.</source>
        <translation>此 Quillarbor 組建不提供更新。</translation>
    </message>
    <message>
        <source>Updates are not available: the update feed address is not HTTPS.</source>
        <translation>無法更新：更新來源位址不是 HTTPS。</translation>
    </message>
    <message>
        <source>Updates are not available: this build of Quillarbor carries no update feed address or signing key.</source>
        <translation>無法更新：此 Quillarbor 組建未包含更新來源位址或簽署金鑰。</translation>
    </message>
    <message>
        <source>Updates are not checked while Quillarbor runs in test mode.</source>
        <translation>Quillarbor 在測試模式下執行時不會檢查更新。</translation>
    </message>
    <message>
        <source>Updating image…</source>
        <translation>正在更新圖片…</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上傳</translation>
    </message>
    <message>
        <source>Upload Format</source>
        <translation>上傳格式</translation>
    </message>
    <message>
        <source>Upload History</source>
        <translation>上傳記錄</translation>
    </message>
    <message>
        <source>Upload Image</source>
        <translation>上傳圖片</translation>
    </message>
    <message>
        <source>Upload Preferences</source>
        <translation>上傳選項</translation>
    </message>
    <message>
        <source>Upload access denied. Check your credentials and bucket permissions.</source>
        <translation>上傳存取遭拒。請檢查你的憑證和儲存貯體權限。</translation>
    </message>
    <message>
        <source>Upload complete</source>
        <translation>上傳完成</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>上傳失敗</translation>
    </message>
    <message>
        <source>Upload interrupted. Check your upload history before retrying.</source>
        <translation>上傳已中斷。重試前請檢查你的上傳記錄。</translation>
    </message>
    <message>
        <source>Upload selected images directly to your own image hosting account.</source>
        <translation>將所選圖片直接上傳到你自己的圖床帳戶。</translation>
    </message>
    <message>
        <source>Upload to</source>
        <translation>上傳到</translation>
    </message>
    <message>
        <source>Upload to Image Host</source>
        <translation>上傳到圖床</translation>
    </message>
    <message>
        <source>Upload to Image Host…</source>
        <translation>上傳到圖床…</translation>
    </message>
    <message>
        <source>Uploaded images will remain on the host.</source>
        <translation>已上傳的圖片仍會保留在圖床上。</translation>
    </message>
    <message>
        <source>Uploaded, but the public image URL could not be verified. Check the public domain and access settings.</source>
        <translation>已上傳，但無法驗證公開圖片 URL。請檢查公開網域和存取設定。</translation>
    </message>
    <message>
        <source>Uploaded; check image link</source>
        <translation>已上傳；請檢查圖片連結</translation>
    </message>
    <message>
        <source>Uploading…</source>
        <translation>正在上傳…</translation>
    </message>
    <message>
        <source>Uploads a small sample image to your host. It remains there until you delete it on the host&apos;s website.</source>
        <translation>向你的圖床上傳一張小型範例圖片。該圖片會一直保留，直到你在圖床網站上將其刪除。</translation>
    </message>
    <message>
        <source>Usage against the current non-favorite storage limit.</source>
        <translation>相對於目前未收藏項目儲存上限的用量。</translation>
    </message>
    <message>
        <source>Usage: %@</source>
        <translation>用法：%@</translation>
    </message>
    <message>
        <source>Use 0 for free sizing. Release the mouse to capture; Escape cancels.</source>
        <translation>設為 0 表示不限尺寸。放開滑鼠即可擷取；按 Esc 取消。</translation>
    </message>
    <message>
        <source>Use Copy Original Image Reference on an image, then paste into your agent. It reads only those exact originals. Full clipboard history is a separate permission.</source>
        <translation>對圖片使用「複製原圖參照」，然後貼到你的代理程式中。它只會讀取這些確切的原圖。完整的剪貼簿歷史記錄是另一項權限。</translation>
    </message>
    <message>
        <source>Use PNG</source>
        <translation>使用 PNG</translation>
    </message>
    <message>
        <source>Use Workspace</source>
        <translation>使用此工作區</translation>
    </message>
    <message>
        <source>Use compact history rows</source>
        <translation>使用緊湊的歷史記錄列</translation>
    </message>
    <message>
        <source>Use the system appearance or keep Quillarbor light or dark.</source>
        <translation>跟隨系統外觀，或讓 Quillarbor 始終保持淺色或深色。</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>使用次數</translation>
    </message>
    <message>
        <source>Used for automatic paste and automatic scrolling. Manual copying and scrolling remain available.</source>
        <translation>用於自動貼上和自動捲動。手動複製和捲動仍然可用。</translation>
    </message>
    <message>
        <source>Used for screenshots and screen text recognition. Images are processed on this computer.</source>
        <translation>用於截圖和螢幕文字辨識。圖片在這部電腦上處理。</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Version %@ available</source>
        <translation>版本 %@ 可用</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Vertical Position</source>
        <translation>垂直位置</translation>
    </message>
    <message>
        <source>Vibrant</source>
        <translation>鮮豔</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>檢視原圖</translation>
    </message>
    <message>
        <source>View update %@</source>
        <translation>檢視更新 %@</translation>
    </message>
    <message>
        <source>Violet Glow</source>
        <translation>紫羅蘭光暈</translation>
    </message>
    <message>
        <source>Waiting for a stable overlap. Scroll slowly or pause animations.</source>
        <translation>正在等待穩定的重疊區域。請緩慢捲動或暫停動畫。</translation>
    </message>
    <message>
        <source>Wallpaper</source>
        <translation>桌布</translation>
    </message>
    <message>
        <source>Warm Paper</source>
        <translation>暖紙</translation>
    </message>
    <message>
        <source>Water Drop</source>
        <translation>水滴</translation>
    </message>
    <message>
        <source>Waves</source>
        <translation>波浪</translation>
    </message>
    <message>
        <source>WebP Compression</source>
        <translation>WebP 壓縮</translation>
    </message>
    <message>
        <source>When hidden, use the tray icon or shortcut. Open image editors temporarily keep Quillarbor in the task bar and the window switcher.</source>
        <translation>隱藏時，請使用系統匣圖示或快速鍵。開啟中的圖片編輯器會暫時讓 Quillarbor 保留在工作列和視窗切換器中。</translation>
    </message>
    <message>
        <source>When off, a new screenshot or image opens in place of the editor already on screen. Earlier images stay in Recent Images.</source>
        <translation>關閉時，新的截圖或圖片會在螢幕上已有的編輯器中開啟並取代原內容。之前的圖片會保留在「最近的圖片」中。</translation>
    </message>
    <message>
        <source>Where matched source files are copied for connected agents.</source>
        <translation>為已連線的代理程式複製相符來源檔案的位置。</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>寬度</translation>
    </message>
    <message>
        <source>Window Outline</source>
        <translation>視窗外框</translation>
    </message>
    <message>
        <source>Window Shadow</source>
        <translation>視窗陰影</translation>
    </message>
    <message>
        <source>Wood Tap</source>
        <translation>木質敲擊</translation>
    </message>
    <message>
        <source>Workspace</source>
        <translation>工作區</translation>
    </message>
    <message>
        <source>Workspace updated</source>
        <translation>已更新工作區</translation>
    </message>
    <message>
        <source>X Post</source>
        <translation>X 貼文</translation>
    </message>
    <message>
        <source>YouTube Thumbnail</source>
        <translation>YouTube 縮圖</translation>
    </message>
    <message>
        <source>Your open screenshots were kept. Save them, then quit again.</source>
        <translation>已保留你開啟的截圖。請先儲存，然後再次結束。</translation>
    </message>
    <message>
        <source>Your text</source>
        <translation>你的文字</translation>
    </message>
    <message>
        <source>You’re up to date!</source>
        <translation>已是最新版本！</translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>零 KB</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom In Canvas</source>
        <translation>放大畫布</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Zoom Out Canvas</source>
        <translation>縮小畫布</translation>
    </message>
    <message numerus="yes">
        <source>and %lld more</source>
        <translation>
            <numerusform>還有 %lld 項</numerusform>
        </translation>
    </message>
    <message>
        <source>byte</source>
        <translation>位元組</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>位元組</translation>
    </message>
    <message>
        <source>check the agent&apos;s connection (%@ for one JSON line);</source>
        <translation>檢查代理程式的連線（%@ 輸出一行 JSON）；</translation>
    </message>
    <message>
        <source>exits with status 1 when a part is unavailable</source>
        <translation>有部分無法使用時以狀態 1 結束</translation>
    </message>
    <message>
        <source>it holds no picture this application reads</source>
        <translation>其中沒有此應用程式可讀取的圖片</translation>
    </message>
    <message>
        <source>pair the agent with Quillarbor and install its integration</source>
        <translation>將代理程式與 Quillarbor 配對並安裝其整合</translation>
    </message>
    <message>
        <source>pointer and selections</source>
        <translation>指標與選取範圍</translation>
    </message>
    <message>
        <source>px</source>
        <translation>像素</translation>
    </message>
    <message>
        <source>quillarborctl did not finish in time.</source>
        <translation>quillarborctl 未能及時完成。</translation>
    </message>
    <message>
        <source>quillarborctl must run from the Quillarbor app bundle.</source>
        <translation>quillarborctl 必須從 Quillarbor 的安裝目錄中執行。</translation>
    </message>
    <message>
        <source>reinstall the agent&apos;s integration for the helpers beside this program</source>
        <translation>為此程式旁的輔助程式重新安裝代理程式的整合</translation>
    </message>
    <message>
        <source>remove the agent&apos;s integration</source>
        <translation>移除代理程式的整合</translation>
    </message>
    <message>
        <source>screen layout</source>
        <translation>螢幕配置</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>顯示此文字</translation>
    </message>
    <message>
        <source>synthetic keys</source>
        <translation>模擬按鍵</translation>
    </message>
    <message>
        <source>the archive reader</source>
        <translation>壓縮檔讀取器</translation>
    </message>
    <message>
        <source>the file is missing or not a regular file</source>
        <translation>檔案不存在或不是一般檔案</translation>
    </message>
    <message>
        <source>the image reader is not installed</source>
        <translation>未安裝圖片讀取器</translation>
    </message>
    <message>
        <source>the same as %@</source>
        <translation>與 %@ 相同</translation>
    </message>
    <message>
        <source>window images</source>
        <translation>視窗影像</translation>
    </message>
    <message>
        <source>© Wynmora. Quillarbor keeps your history on this computer.</source>
        <translation>© Wynmora。Quillarbor 會將你的歷史記錄保存在這部電腦上。</translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
</context>
</TS>
