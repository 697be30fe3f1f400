<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans" sourcelanguage="en">
<context>
    <name>Quillarbor</name>
    <message>
        <source>&quot;%@&quot; did not finish within %@ seconds and was stopped.</source>
        <translation>“%@” 未在 %@ 秒内完成，已被停止。</translation>
    </message>
    <message>
        <source>&quot;%@&quot; failed with exit status %@.</source>
        <translation>“%@” 失败，退出状态为 %@。</translation>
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
        <translation>%@ 重试前请检查你的上传记录。</translation>
    </message>
    <message>
        <source>%@ Rollback also failed: %@</source>
        <translation>%@ 回滚也失败了：%@</translation>
    </message>
    <message>
        <source>%@ Rollback failed: %@</source>
        <translation>%@ 回滚失败：%@</translation>
    </message>
    <message>
        <source>%@ also holds %@</source>
        <translation>%@ 中还包含 %@</translation>
    </message>
    <message>
        <source>%@ has no %@</source>
        <translation>%@ 中没有 %@</translation>
    </message>
    <message>
        <source>%@ is not a JSON object.</source>
        <translation>%@ 不是 JSON 对象。</translation>
    </message>
    <message>
        <source>%@ is not a folder of yours</source>
        <translation>%@ 不是你拥有的文件夹</translation>
    </message>
    <message>
        <source>%@ is not a folder of yours alone</source>
        <translation>%@ 不是只有你能写入的文件夹</translation>
    </message>
    <message>
        <source>%@ is not a plain file or folder</source>
        <translation>%@ 不是普通文件或文件夹</translation>
    </message>
    <message>
        <source>%@ is not connected to Quillarbor. Start the connection from Quillarbor&apos;s agent settings.</source>
        <translation>%@ 未连接到 Quillarbor。请在 Quillarbor 的智能体设置中开始连接。</translation>
    </message>
    <message>
        <source>%@ is not inside a release folder</source>
        <translation>%@ 不在发行版文件夹中</translation>
    </message>
    <message>
        <source>%@ is not part of the release</source>
        <translation>%@ 不属于该发行版</translation>
    </message>
    <message>
        <source>%@ is not valid JSON: %@</source>
        <translation>%@ 不是有效的 JSON：%@</translation>
    </message>
    <message>
        <source>%@ is not valid JSON: the top level is neither an object nor an array.</source>
        <translation>%@ 不是有效的 JSON：顶层既不是对象也不是数组。</translation>
    </message>
    <message>
        <source>%@ is not valid TOML: %@ (line %@, column %@).</source>
        <translation>%@ 不是有效的 TOML：%@（第 %@ 行，第 %@ 列）。</translation>
    </message>
    <message>
        <source>%@ is not yours alone</source>
        <translation>%@ 并非只有你能写入</translation>
    </message>
    <message>
        <source>%@ is required.</source>
        <translation>需要 %@。</translation>
    </message>
    <message>
        <source>%@ options</source>
        <translation>%@选项</translation>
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
            <numerusform>%lld 个文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld items</source>
        <translation>
            <numerusform>%lld 项</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld minutes</source>
        <translation>
            <numerusform>%lld 分钟</numerusform>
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
            <numerusform>已选择 %lld 项</numerusform>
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
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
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
        <translation>内置预设无法删除。</translation>
    </message>
    <message>
        <source>A collapsed Recent Screenshots bar leaves the corner after a few idle seconds, so it never covers other apps&apos; buttons. Point at the edge handle to open it, or drag the handle along either screen edge.</source>
        <translation>收起的“最近截图”栏在闲置几秒后会离开屏幕角落，因此不会遮挡其他应用的按钮。将指针指向边缘把手即可打开，也可以沿任意一侧屏幕边缘拖动把手。</translation>
    </message>
    <message>
        <source>A credential could not be created. Try again.</source>
        <translation>无法创建凭据。请重试。</translation>
    </message>
    <message>
        <source>A new version of Quillarbor is available!</source>
        <translation>Quillarbor 有新版本可用！</translation>
    </message>
    <message>
        <source>A private, native clipboard library that keeps the original source within reach.</source>
        <translation>私密的原生剪贴板资料库，让原始来源触手可及。</translation>
    </message>
    <message>
        <source>API Base URL</source>
        <translation>API 基础 URL</translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>API 密钥</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Accent Color</source>
        <translation>强调色</translation>
    </message>
    <message>
        <source>Access Key ID</source>
        <translation>访问密钥 ID</translation>
    </message>
    <message>
        <source>Accessibility Permission</source>
        <translation>辅助功能权限</translation>
    </message>
    <message>
        <source>Account ID</source>
        <translation>账户 ID</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Active non-favorite history, with shared files counted once.</source>
        <translation>当前未收藏的历史记录，共享的文件只计算一次。</translation>
    </message>
    <message>
        <source>Active tool</source>
        <translation>当前工具</translation>
    </message>
    <message>
        <source>Actual Pixels</source>
        <translation>实际像素</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>实际大小</translation>
    </message>
    <message>
        <source>Add Another Agent</source>
        <translation>添加其他智能体</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>添加应用</translation>
    </message>
    <message>
        <source>Add Connection</source>
        <translation>添加连接</translation>
    </message>
    <message>
        <source>Add Image Host…</source>
        <translation>添加图床…</translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation>添加图片</translation>
    </message>
    <message>
        <source>Add Image…</source>
        <translation>添加图片…</translation>
    </message>
    <message>
        <source>Add Selected to Favorites</source>
        <translation>将所选项目添加到收藏</translation>
    </message>
    <message>
        <source>Add an application to keep its clipboard changes out of history.</source>
        <translation>添加应用后，其剪贴板变化将不会记入历史记录。</translation>
    </message>
    <message>
        <source>Add another application</source>
        <translation>添加其他应用</translation>
    </message>
    <message>
        <source>Add or remove selected items from Favorites.</source>
        <translation>将所选项目添加到收藏或从收藏中移除。</translation>
    </message>
    <message>
        <source>Add source metadata to image attachments</source>
        <translation>为图片附件添加来源元数据</translation>
    </message>
    <message>
        <source>Add this configuration to your local MCP client.</source>
        <translation>将此配置添加到你的本地 MCP 客户端。</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>添加到收藏</translation>
    </message>
    <message>
        <source>Add to canvas</source>
        <translation>添加到画布</translation>
    </message>
    <message>
        <source>Advanced Connection Guide</source>
        <translation>高级连接指南</translation>
    </message>
    <message>
        <source>After Capture</source>
        <translation>截图后</translation>
    </message>
    <message>
        <source>After Collapsing</source>
        <translation>收起后</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>智能体</translation>
    </message>
    <message>
        <source>Agent Connections</source>
        <translation>智能体连接</translation>
    </message>
    <message>
        <source>Agent configuration failed: %@</source>
        <translation>智能体配置失败：%@</translation>
    </message>
    <message>
        <source>Agent identity is required.</source>
        <translation>需要智能体身份。</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>智能体</translation>
    </message>
    <message>
        <source>Agents: %@ (the default), %@, %@, or %@.</source>
        <translation>智能体：%@（默认）、%@、%@ 或 %@。</translation>
    </message>
    <message>
        <source>Align &amp; Distribute</source>
        <translation>对齐与分布</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>All Applications</source>
        <translation>所有应用</translation>
    </message>
    <message>
        <source>All Items</source>
        <translation>所有项目</translation>
    </message>
    <message>
        <source>All Workspaces</source>
        <translation>所有工作区</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>所有文件</translation>
    </message>
    <message>
        <source>Allow %@ to connect?</source>
        <translation>允许 %@ 连接吗？</translation>
    </message>
    <message>
        <source>Allow Accessibility, then click Start. You can also turn off Auto Scroll and scroll manually.</source>
        <translation>请允许辅助功能，然后点击“开始”。你也可以关闭“自动滚动”并手动滚动。</translation>
    </message>
    <message>
        <source>Allow Connection</source>
        <translation>允许连接</translation>
    </message>
    <message>
        <source>Allow History Access</source>
        <translation>允许访问历史记录</translation>
    </message>
    <message>
        <source>Allow Quillarbor to launch when you sign in to this computer.</source>
        <translation>允许 Quillarbor 在你登录此电脑时启动。</translation>
    </message>
    <message>
        <source>Allow Screen Recording in System Settings to take screenshots.</source>
        <translation>请在系统设置中允许屏幕录制，以便截图。</translation>
    </message>
    <message>
        <source>Allow access only to exact images shared by an attachment or original reference.</source>
        <translation>仅允许访问通过附件或原图引用共享的确切图片。</translation>
    </message>
    <message>
        <source>Allow access to complete clipboard history?</source>
        <translation>允许访问完整的剪贴板历史记录吗？</translation>
    </message>
    <message>
        <source>Allow the agent to search clipboard text, metadata, and file paths.</source>
        <translation>允许智能体搜索剪贴板文本、元数据和文件路径。</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Amber Glow</source>
        <translation>琥珀光晕</translation>
    </message>
    <message>
        <source>An X11 display</source>
        <translation>X11 显示环境</translation>
    </message>
    <message>
        <source>An autostart entry for Quillarbor</source>
        <translation>Quillarbor 的自动启动项</translation>
    </message>
    <message>
        <source>An unmanaged Cursor rule named quillarbor-origin-link.mdc already exists.</source>
        <translation>已存在一个不受管理的 Cursor 规则 quillarbor-origin-link.mdc。</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists in Claude Code.</source>
        <translation>Claude Code 中已存在一个不受管理的 MCP 服务器 quillarbor。</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists in Cursor.</source>
        <translation>Cursor 中已存在一个不受管理的 MCP 服务器 quillarbor。</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists.</source>
        <translation>已存在一个不受管理的 MCP 服务器 quillarbor。</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Animate tray icon when a copy is saved</source>
        <translation>保存复制内容时显示托盘图标动画</translation>
    </message>
    <message>
        <source>Annotation color</source>
        <translation>标注颜色</translation>
    </message>
    <message>
        <source>Any local MCP client can use a custom connection. Exported settings do not prove that a client is connected.</source>
        <translation>任何本地 MCP 客户端都可以使用自定义连接。导出的配置并不代表客户端已连接。</translation>
    </message>
    <message>
        <source>App Store</source>
        <translation>App Store</translation>
    </message>
    <message>
        <source>App language</source>
        <translation>应用语言</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message>
        <source>Application Could Not Be Excluded</source>
        <translation>无法排除该应用</translation>
    </message>
    <message>
        <source>Apply After Capture</source>
        <translation>截图后应用</translation>
    </message>
    <message>
        <source>Apply Redactions</source>
        <translation>应用遮盖</translation>
    </message>
    <message>
        <source>Apricot</source>
        <translation>杏色</translation>
    </message>
    <message>
        <source>Area Selection</source>
        <translation>区域选择</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>排列</translation>
    </message>
    <message>
        <source>Arrange Images</source>
        <translation>排列图片</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>箭头</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>宽高比</translation>
    </message>
    <message>
        <source>Attach a private source marker when supported by the destination app.</source>
        <translation>目标应用支持时，附加私有来源标记。</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation>极光</translation>
    </message>
    <message>
        <source>Authorized</source>
        <translation>已授权</translation>
    </message>
    <message>
        <source>Auto Scroll</source>
        <translation>自动滚动</translation>
    </message>
    <message>
        <source>Auto-hide Previews</source>
        <translation>自动隐藏预览</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Automatic Scrolling</source>
        <translation>自动滚动</translation>
    </message>
    <message>
        <source>Automatic scrolling paused. Click Start to continue.</source>
        <translation>自动滚动已暂停。点击“开始”继续。</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>自动检查更新</translation>
    </message>
    <message>
        <source>Automatically download and install updates</source>
        <translation>自动下载并安装更新</translation>
    </message>
    <message>
        <source>Automatically ignore clipboard changes from recognized password managers.</source>
        <translation>自动忽略来自已识别密码管理器的剪贴板变化。</translation>
    </message>
    <message>
        <source>Automatically preview large images</source>
        <translation>自动预览大图片</translation>
    </message>
    <message>
        <source>Awaiting Approval</source>
        <translation>等待批准</translation>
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
        <translation>背景圆角</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Balance Spacing</source>
        <translation>平衡间距</translation>
    </message>
    <message>
        <source>Balancing content…</source>
        <translation>正在平衡内容…</translation>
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
        <translation>逐位一致</translation>
    </message>
    <message>
        <source>Blueprint</source>
        <translation>蓝图</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>模糊</translation>
    </message>
    <message>
        <source>Blur Strength</source>
        <translation>模糊强度</translation>
    </message>
    <message>
        <source>Blush</source>
        <translation>腮红</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>边框</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>底端对齐</translation>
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
        <translation>上移一层</translation>
    </message>
    <message>
        <source>Bucket</source>
        <translation>存储桶</translation>
    </message>
    <message>
        <source>By default, screenshots show a preview, save to history and copy to the clipboard.</source>
        <translation>默认情况下，截图会显示预览、保存到历史记录并复制到剪贴板。</translation>
    </message>
    <message>
        <source>Calculating…</source>
        <translation>正在计算…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cancel Upload</source>
        <translation>取消上传</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>画布</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>捕获</translation>
    </message>
    <message>
        <source>Capture Active Window</source>
        <translation>截取活动窗口</translation>
    </message>
    <message>
        <source>Capture All Displays</source>
        <translation>截取所有显示器</translation>
    </message>
    <message>
        <source>Capture Area…</source>
        <translation>截取区域…</translation>
    </message>
    <message>
        <source>Capture Delay</source>
        <translation>截图延时</translation>
    </message>
    <message>
        <source>Capture Previous Area</source>
        <translation>截取上次区域</translation>
    </message>
    <message>
        <source>Capture Screen…</source>
        <translation>截取屏幕…</translation>
    </message>
    <message>
        <source>Capture Window…</source>
        <translation>截取窗口…</translation>
    </message>
    <message>
        <source>Capture and edit images from any application.</source>
        <translation>截取并编辑来自任意应用的图片。</translation>
    </message>
    <message numerus="yes">
        <source>Capture in %lld…</source>
        <translation>
            <numerusform>%lld 秒后截取…</numerusform>
        </translation>
    </message>
    <message>
        <source>Capture was interrupted. Please try again.</source>
        <translation>截取已中断。请重试。</translation>
    </message>
    <message>
        <source>Captured. Continue scrolling or finish.</source>
        <translation>已截取。继续滚动或完成。</translation>
    </message>
    <message>
        <source>Card Context Menu</source>
        <translation>卡片右键菜单</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>类别</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>水平居中</translation>
    </message>
    <message>
        <source>Changes apply immediately throughout Quillarbor.</source>
        <translation>更改会立即应用到整个 Quillarbor。</translation>
    </message>
    <message>
        <source>Changes apply to the selected annotations.</source>
        <translation>更改将应用到所选标注。</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>炭灰</translation>
    </message>
    <message>
        <source>Check daily and let you choose when to install a new version.</source>
        <translation>每天检查，并由你选择何时安装新版本。</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Check the app, MCP service, and the client&apos;s actual connection.</source>
        <translation>检查应用、MCP 服务以及客户端的实际连接。</translation>
    </message>
    <message>
        <source>Check the endpoint, bucket, region and public image URL. HTTPS is required.</source>
        <translation>请检查端点、存储桶、区域和公开图片 URL。必须使用 HTTPS。</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>正在检查更新…</translation>
    </message>
    <message>
        <source>Checking image link…</source>
        <translation>正在检查图片链接…</translation>
    </message>
    <message>
        <source>Choose Workspace</source>
        <translation>选择工作区</translation>
    </message>
    <message>
        <source>Choose an application installed on this computer.</source>
        <translation>选择此电脑上已安装的应用。</translation>
    </message>
    <message>
        <source>Choose the agent workspace</source>
        <translation>选择智能体工作区</translation>
    </message>
    <message>
        <source>Choose the frame and fill around the image.</source>
        <translation>选择图片周围的画框与填充。</translation>
    </message>
    <message>
        <source>Choose your client, not your model.</source>
        <translation>选择客户端，而非模型。</translation>
    </message>
    <message>
        <source>Citrus</source>
        <translation>柑橘</translation>
    </message>
    <message>
        <source>Classic Arrow</source>
        <translation>经典箭头</translation>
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
        <translation>清除本地上传记录吗？</translation>
    </message>
    <message>
        <source>Clear Local Upload History…</source>
        <translation>清除本地上传记录…</translation>
    </message>
    <message>
        <source>Clear Non-Favorites</source>
        <translation>清除未收藏项目</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>取消选择</translation>
    </message>
    <message>
        <source>Clear non-favorites</source>
        <translation>清除未收藏项目</translation>
    </message>
    <message>
        <source>Clearing local history does not delete images from the host. Manage remote images on the host&apos;s website.</source>
        <translation>清除本地记录不会删除图床上的图片。请在图床网站上管理远程图片。</translation>
    </message>
    <message>
        <source>Click Start to capture automatically.</source>
        <translation>点击“开始”以自动截取。</translation>
    </message>
    <message>
        <source>Click a preview, then press Space to view it larger. Drag to other apps or swipe toward the screen edge to dismiss.</source>
        <translation>点击预览，然后按空格键放大查看。拖到其他应用中，或向屏幕边缘滑动以关闭。</translation>
    </message>
    <message>
        <source>Click a text block or drag over text · Esc cancels</source>
        <translation>点击文本块或拖动选择文字 · Esc 取消</translation>
    </message>
    <message>
        <source>Click to add text</source>
        <translation>点击以添加文字</translation>
    </message>
    <message>
        <source>Click to recognize this text</source>
        <translation>点击以识别此文字</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>客户端</translation>
    </message>
    <message>
        <source>Client credential is invalid.</source>
        <translation>客户端凭据无效。</translation>
    </message>
    <message>
        <source>Client credential is malformed.</source>
        <translation>客户端凭据格式错误。</translation>
    </message>
    <message>
        <source>Client identity does not match the managed registration.</source>
        <translation>客户端身份与受管理的注册不符。</translation>
    </message>
    <message>
        <source>Clipboard History Is Empty</source>
        <translation>剪贴板历史记录为空</translation>
    </message>
    <message>
        <source>Clipboard active</source>
        <translation>剪贴板记录中</translation>
    </message>
    <message>
        <source>Clipboard paused</source>
        <translation>剪贴板记录已暂停</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Close All Previews</source>
        <translation>关闭所有预览</translation>
    </message>
    <message>
        <source>Close Pinned Images</source>
        <translation>关闭固定的图片</translation>
    </message>
    <message>
        <source>Close background</source>
        <translation>关闭背景面板</translation>
    </message>
    <message>
        <source>Close pinned image</source>
        <translation>关闭固定的图片</translation>
    </message>
    <message>
        <source>Close preview</source>
        <translation>关闭预览</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>云白</translation>
    </message>
    <message>
        <source>Cloud Glow</source>
        <translation>云朵光晕</translation>
    </message>
    <message>
        <source>Collapse Recent Screenshots</source>
        <translation>收起最近截图</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation>已收起</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>集合</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Combine Ctrl, Alt, or Super with another key, or use a function key such as F3.</source>
        <translation>请将 Ctrl、Alt 或 Super 与其他键组合，或使用 F3 等功能键。</translation>
    </message>
    <message>
        <source>Combine Images…</source>
        <translation>合并图片…</translation>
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
        <translation>彩纸屑</translation>
    </message>
    <message>
        <source>Configuration copied</source>
        <translation>已复制配置</translation>
    </message>
    <message>
        <source>Configuration copied. Add it to your MCP client to complete setup.</source>
        <translation>已复制配置。请将其添加到你的 MCP 客户端以完成设置。</translation>
    </message>
    <message>
        <source>Configured</source>
        <translation>已配置</translation>
    </message>
    <message>
        <source>Connect your first local agent with a preset or standard MCP.</source>
        <translation>使用预设或标准 MCP 连接你的第一个本地智能体。</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Connected. Original references are ready, and permission changes apply on the next tool call.</source>
        <translation>已连接。原图引用已就绪，权限更改将在下一次工具调用时生效。</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>正在连接…</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Connection Method</source>
        <translation>连接方式</translation>
    </message>
    <message>
        <source>Connection name</source>
        <translation>连接名称</translation>
    </message>
    <message>
        <source>Connection updated. Reload the Quillarbor MCP server in your client if needed.</source>
        <translation>连接已更新。如有需要，请在客户端中重新加载 Quillarbor MCP 服务器。</translation>
    </message>
    <message>
        <source>Connects, checks and removes the Quillarbor integration of an agent client.</source>
        <translation>连接、检查和移除智能体客户端的 Quillarbor 集成。</translation>
    </message>
    <message>
        <source>Converted</source>
        <translation>已转换</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message numerus="yes">
        <source>Copied %lld items</source>
        <translation>
            <numerusform>已复制 %lld 项</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copied %lld items as plain text</source>
        <translation>
            <numerusform>已将 %lld 项复制为纯文本</numerusform>
        </translation>
    </message>
    <message>
        <source>Copied as plain text</source>
        <translation>已复制为纯文本</translation>
    </message>
    <message>
        <source>Copied to workspace</source>
        <translation>已复制到工作区</translation>
    </message>
    <message>
        <source>Copied. Allow Accessibility, then use Ctrl+V.</source>
        <translation>已复制。请允许辅助功能，然后使用 Ctrl+V。</translation>
    </message>
    <message>
        <source>Copied. Focus the destination and press Ctrl+V to paste.</source>
        <translation>已复制。请切换到目标位置并按 Ctrl+V 粘贴。</translation>
    </message>
    <message>
        <source>Copied. Press Ctrl+V to paste.</source>
        <translation>已复制。按 Ctrl+V 粘贴。</translation>
    </message>
    <message>
        <source>Copies are not being recorded</source>
        <translation>复制的内容未被记录</translation>
    </message>
    <message>
        <source>Copies from applications added here are ignored.</source>
        <translation>来自此处所添加应用的复制内容将被忽略。</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copy Automatically</source>
        <translation>自动复制</translation>
    </message>
    <message>
        <source>Copy Configuration</source>
        <translation>复制配置</translation>
    </message>
    <message>
        <source>Copy Current Image Reference</source>
        <translation>复制当前图片引用</translation>
    </message>
    <message>
        <source>Copy Feedback</source>
        <translation>复制反馈</translation>
    </message>
    <message>
        <source>Copy Image</source>
        <translation>复制图片</translation>
    </message>
    <message>
        <source>Copy Image File</source>
        <translation>复制图片文件</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>复制链接</translation>
    </message>
    <message>
        <source>Copy Original</source>
        <translation>复制原图</translation>
    </message>
    <message>
        <source>Copy Original Image Reference</source>
        <translation>复制原图引用</translation>
    </message>
    <message>
        <source>Copy Original Path</source>
        <translation>复制原始路径</translation>
    </message>
    <message>
        <source>Copy Selected</source>
        <translation>复制所选项目</translation>
    </message>
    <message>
        <source>Copy Setup Prompt</source>
        <translation>复制设置提示词</translation>
    </message>
    <message>
        <source>Copy Text</source>
        <translation>复制文字</translation>
    </message>
    <message>
        <source>Copy Translation</source>
        <translation>复制译文</translation>
    </message>
    <message>
        <source>Copy Translation Automatically</source>
        <translation>自动复制译文</translation>
    </message>
    <message>
        <source>Copy Without Pasting</source>
        <translation>仅复制不粘贴</translation>
    </message>
    <message>
        <source>Copy a setup prompt for a supported installer. Existing configuration is preserved and Quillarbor asks for local approval before connecting.</source>
        <translation>为受支持的安装程序复制设置提示词。现有配置会被保留，Quillarbor 会在连接前请求本地批准。</translation>
    </message>
    <message>
        <source>Copy as Plain Text</source>
        <translation>复制为纯文本</translation>
    </message>
    <message>
        <source>Copy matched images into the current workspace</source>
        <translation>将匹配的图片复制到当前工作区</translation>
    </message>
    <message>
        <source>Copy selected items</source>
        <translation>复制所选项目</translation>
    </message>
    <message>
        <source>Copy selected items without pasting them.</source>
        <translation>复制所选项目但不粘贴。</translation>
    </message>
    <message>
        <source>Copy something in another app and it will appear here.</source>
        <translation>在其他应用中复制内容后，它会显示在这里。</translation>
    </message>
    <message>
        <source>Copy to Workspace</source>
        <translation>复制到工作区</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>边角</translation>
    </message>
    <message>
        <source>Could not copy recognized text. Try again.</source>
        <translation>无法复制识别出的文字。请重试。</translation>
    </message>
    <message>
        <source>Could not create the backup %@</source>
        <translation>无法创建备份 %@</translation>
    </message>
    <message>
        <source>Could not find the running program: %@</source>
        <translation>找不到正在运行的程序：%@</translation>
    </message>
    <message>
        <source>Could not read %@</source>
        <translation>无法读取 %@</translation>
    </message>
    <message>
        <source>Could not read the prompt event.</source>
        <translation>无法读取提示事件。</translation>
    </message>
    <message>
        <source>Could not remove %@</source>
        <translation>无法移除 %@</translation>
    </message>
    <message>
        <source>Could not remove %@: %@</source>
        <translation>无法移除 %@：%@</translation>
    </message>
    <message>
        <source>Could not remove the Cursor rule</source>
        <translation>无法移除 Cursor 规则</translation>
    </message>
    <message>
        <source>Could not restore the permissions of %@</source>
        <translation>无法恢复 %@ 的权限</translation>
    </message>
    <message>
        <source>Could not restrict permissions for %@.</source>
        <translation>无法限制 %@ 的权限。</translation>
    </message>
    <message>
        <source>Could not save the API key to the keyring.</source>
        <translation>无法将 API 密钥保存到密钥环。</translation>
    </message>
    <message>
        <source>Could not secure %@</source>
        <translation>无法保护 %@</translation>
    </message>
    <message>
        <source>Could not secure %@.</source>
        <translation>无法保护 %@。</translation>
    </message>
    <message>
        <source>Could not secure the local credential file.</source>
        <translation>无法保护本地凭据文件。</translation>
    </message>
    <message>
        <source>Could not secure the managed Cursor rule.</source>
        <translation>无法保护受管理的 Cursor 规则。</translation>
    </message>
    <message>
        <source>Could not write the backup %@</source>
        <translation>无法写入备份 %@</translation>
    </message>
    <message>
        <source>Counted toward limit</source>
        <translation>计入上限</translation>
    </message>
    <message>
        <source>Create &amp; Copy Configuration</source>
        <translation>创建并复制配置</translation>
    </message>
    <message>
        <source>Create Independent Copy</source>
        <translation>创建独立副本</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>创建时间</translation>
    </message>
    <message>
        <source>Creates a private local connection and copies a standard MCP configuration. Add it to any compatible local client. This does not modify the client&apos;s files.</source>
        <translation>创建一个私有的本地连接并复制标准 MCP 配置。可将其添加到任何兼容的本地客户端。此操作不会修改客户端的文件。</translation>
    </message>
    <message>
        <source>Credentials are stored in this computer&apos;s keyring.</source>
        <translation>凭据存储在此电脑的密钥环中。</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>裁剪</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Ctrl + Drag</source>
        <translation>Ctrl + 拖动</translation>
    </message>
    <message>
        <source>Ctrl+scroll to zoom. Scroll to pan.</source>
        <translation>按住 Ctrl 滚动可缩放，滚动可平移。</translation>
    </message>
    <message>
        <source>Curved Arrow</source>
        <translation>曲线箭头</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Custom Agent</source>
        <translation>自定义智能体</translation>
    </message>
    <message>
        <source>Custom…</source>
        <translation>自定义…</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <source>Dark &amp; Neutral</source>
        <translation>深色与中性色</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete Immediately</source>
        <translation>立即删除</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>永久删除</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>删除所选项目</translation>
    </message>
    <message>
        <source>Delete Selection</source>
        <translation>删除所选内容</translation>
    </message>
    <message>
        <source>Deleted items remain recoverable until this period ends.</source>
        <translation>已删除的项目在此期限结束前仍可恢复。</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>已拒绝</translation>
    </message>
    <message>
        <source>Deny</source>
        <translation>拒绝</translation>
    </message>
    <message>
        <source>Designed for Linux</source>
        <translation>专为 Linux 设计</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>详细信息</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>Disconnect this agent?</source>
        <translation>断开此智能体的连接吗？</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>已断开连接</translation>
    </message>
    <message>
        <source>Display the originating app icon and name beside each item.</source>
        <translation>在每个项目旁显示来源应用的图标和名称。</translation>
    </message>
    <message>
        <source>Dock to Screen Edge</source>
        <translation>停靠到屏幕边缘</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>圆点</translation>
    </message>
    <message>
        <source>Doubao Input Method</source>
        <translation>豆包输入法</translation>
    </message>
    <message>
        <source>Double Arrow</source>
        <translation>双向箭头</translation>
    </message>
    <message>
        <source>Double Tap (Default)</source>
        <translation>两声轻敲（默认）</translation>
    </message>
    <message>
        <source>Double-click</source>
        <translation>双击</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Download verified updates in advance and install them when you quit the app.</source>
        <translation>提前下载经过验证的更新，并在你退出应用时安装。</translation>
    </message>
    <message>
        <source>Downloading Quillarbor %1…</source>
        <translation>正在下载 Quillarbor %1…</translation>
    </message>
    <message>
        <source>Drag Image</source>
        <translation>拖动图片</translation>
    </message>
    <message>
        <source>Drag along the screen edge to move it.</source>
        <translation>沿屏幕边缘拖动即可移动。</translation>
    </message>
    <message>
        <source>Drag image to another app</source>
        <translation>将图片拖到其他应用</translation>
    </message>
    <message>
        <source>Drag inward to use · Double-click to edit · Drag toward the edge to dismiss</source>
        <translation>向内拖动以使用 · 双击以编辑 · 向边缘拖动以关闭</translation>
    </message>
    <message>
        <source>Drag over text to recognize · Esc cancels</source>
        <translation>拖动选择文字以识别 · Esc 取消</translation>
    </message>
    <message>
        <source>Drag the edited image to another app · Or Ctrl-drag on the canvas</source>
        <translation>将编辑后的图片拖到其他应用 · 或在画布上按住 Ctrl 拖动</translation>
    </message>
    <message>
        <source>Drag to annotate. With Text selected, click to add text. Double-click an annotation or press Return to edit it.</source>
        <translation>拖动以添加标注。选中“文本”工具时，点击可添加文字。双击标注或按 Return 键可编辑标注。</translation>
    </message>
    <message>
        <source>Draws a thin edge around shadowless window captures, so rounded corners stay visible when a chat app fills transparent areas.</source>
        <translation>在无阴影的窗口截图周围绘制细边，这样当聊天应用填充透明区域时，圆角仍然可见。</translation>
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
        <translation>创建副本</translation>
    </message>
    <message>
        <source>Duplicate Selection</source>
        <translation>为所选内容创建副本</translation>
    </message>
    <message>
        <source>Dusk</source>
        <translation>黄昏</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Edit Annotation</source>
        <translation>编辑标注</translation>
    </message>
    <message>
        <source>Edit Image…</source>
        <translation>编辑图片…</translation>
    </message>
    <message>
        <source>Edit Recent Image…</source>
        <translation>编辑最近的图片…</translation>
    </message>
    <message>
        <source>Edit images from any screenshot app, files, or clipboard history. Originals remain available; copying and exporting use the current edited image.</source>
        <translation>编辑来自任意截图应用、文件或剪贴板历史记录的图片。原图始终可用；复制和导出使用当前编辑后的图片。</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Effect Strength</source>
        <translation>效果强度</translation>
    </message>
    <message>
        <source>Electric</source>
        <translation>电光</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>椭圆</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Empty Recently Deleted</source>
        <translation>清空“最近删除”</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>End Color</source>
        <translation>结束颜色</translation>
    </message>
    <message>
        <source>Endpoint</source>
        <translation>端点</translation>
    </message>
    <message>
        <source>Endpoint Override (Optional)</source>
        <translation>覆盖端点（可选）</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Enter a connection name of 1–80 characters.</source>
        <translation>请输入 1–80 个字符的连接名称。</translation>
    </message>
    <message>
        <source>Enter a valid API key or access key and secret.</source>
        <translation>请输入有效的 API 密钥，或访问密钥和私有密钥。</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Estimated Size</source>
        <translation>预计大小</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>排除</translation>
    </message>
    <message>
        <source>Exclude an Application</source>
        <translation>排除应用</translation>
    </message>
    <message>
        <source>Exclude common password managers</source>
        <translation>排除常用密码管理器</translation>
    </message>
    <message>
        <source>Excluded Applications</source>
        <translation>已排除的应用</translation>
    </message>
    <message>
        <source>Expand Recent Screenshots</source>
        <translation>展开最近截图</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>已展开</translation>
    </message>
    <message>
        <source>Expected %@, %@, %@, %@, or %@.</source>
        <translation>应为 %@、%@、%@、%@ 或 %@。</translation>
    </message>
    <message>
        <source>Export Image</source>
        <translation>导出图片</translation>
    </message>
    <message>
        <source>Export Presets</source>
        <translation>导出预设</translation>
    </message>
    <message>
        <source>Export Presets…</source>
        <translation>导出预设…</translation>
    </message>
    <message>
        <source>Export cancelled</source>
        <translation>已取消导出</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>导出…</translation>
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
        <translation>收藏的项目会一直保留，直到你将其删除。</translation>
    </message>
    <message>
        <source>Favorites do not count toward this limit.</source>
        <translation>收藏的项目不计入此上限。</translation>
    </message>
    <message>
        <source>Favorites storage</source>
        <translation>收藏占用空间</translation>
    </message>
    <message>
        <source>Fern</source>
        <translation>蕨绿</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Filled</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>Filter by source application</source>
        <translation>按来源应用筛选</translation>
    </message>
    <message>
        <source>Find Sensitive Text</source>
        <translation>查找敏感文字</translation>
    </message>
    <message>
        <source>Finding sensitive text…</source>
        <translation>正在查找敏感文字…</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>适应窗口</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>适应窗口</translation>
    </message>
    <message>
        <source>Fit more clipboard items in the library.</source>
        <translation>在资料库中显示更多剪贴板项目。</translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation>适应窗口</translation>
    </message>
    <message>
        <source>Fixed Pixel Size</source>
        <translation>固定像素尺寸</translation>
    </message>
    <message>
        <source>Flip Horizontally</source>
        <translation>水平翻转</translation>
    </message>
    <message>
        <source>Flip Vertically</source>
        <translation>垂直翻转</translation>
    </message>
    <message>
        <source>Follow Text Lines</source>
        <translation>沿文字行</translation>
    </message>
    <message>
        <source>For example, My Research Agent</source>
        <translation>例如：我的研究智能体</translation>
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
        <translation>格式化预览已关闭：网页引擎无法在此启动沙盒。</translation>
    </message>
    <message>
        <source>Formatted previews are off: the web engine failed to start.</source>
        <translation>格式化预览已关闭：网页引擎未能启动。</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>画框</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>自由</translation>
    </message>
    <message>
        <source>Freeze Screen During Selection</source>
        <translation>选择时冻结屏幕</translation>
    </message>
    <message>
        <source>From Screenshot</source>
        <translation>取自截图</translation>
    </message>
    <message>
        <source>General</source>
        <translation>通用</translation>
    </message>
    <message>
        <source>Glacier</source>
        <translation>冰川</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>玻璃</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>全局</translation>
    </message>
    <message>
        <source>Glow</source>
        <translation>光晕</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>渐变</translation>
    </message>
    <message>
        <source>Grant Access</source>
        <translation>授予权限</translation>
    </message>
    <message>
        <source>Graph Paper</source>
        <translation>方格纸</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>网格</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>编组</translation>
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
        <translation>隐藏的预览会保留在“最近截图”中。最后 10 秒会显示倒计时；进行操作会重新开始计时。</translation>
    </message>
    <message>
        <source>Hide Desktop Icons in Captures</source>
        <translation>截图时隐藏桌面图标</translation>
    </message>
    <message>
        <source>Hide Inspector</source>
        <translation>隐藏检查器</translation>
    </message>
    <message>
        <source>Hide Original</source>
        <translation>隐藏原图</translation>
    </message>
    <message>
        <source>Hide Quillarbor Windows in Screenshots</source>
        <translation>截图中隐藏 Quillarbor 窗口</translation>
    </message>
    <message>
        <source>Hide Until Needed</source>
        <translation>需要时才显示</translation>
    </message>
    <message>
        <source>Highlighter</source>
        <translation>荧光笔</translation>
    </message>
    <message>
        <source>History</source>
        <translation>历史记录</translation>
    </message>
    <message>
        <source>History &amp; Storage</source>
        <translation>历史记录与存储</translation>
    </message>
    <message>
        <source>History database</source>
        <translation>历史记录数据库</translation>
    </message>
    <message>
        <source>History tools can read saved clipboard text and file paths. You can turn this access off at any time.</source>
        <translation>历史记录工具可以读取已保存的剪贴板文本和文件路径。你可以随时关闭此访问权限。</translation>
    </message>
    <message>
        <source>Hold Shift while capturing to skip.</source>
        <translation>截取时按住 Shift 可跳过。</translation>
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
        <translation>贴合</translation>
    </message>
    <message>
        <source>Ice</source>
        <translation>冰蓝</translation>
    </message>
    <message>
        <source>Ignore clipboard changes until you unlock this computer.</source>
        <translation>在你解锁此电脑之前忽略剪贴板变化。</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图片</translation>
    </message>
    <message numerus="yes">
        <source>Image %lld x %lld</source>
        <translation>
            <numerusform>图片 %lld × %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>Image Corners</source>
        <translation>图片圆角</translation>
    </message>
    <message>
        <source>Image Editing</source>
        <translation>图片编辑</translation>
    </message>
    <message>
        <source>Image Host</source>
        <translation>图床</translation>
    </message>
    <message>
        <source>Image Hosting</source>
        <translation>图床</translation>
    </message>
    <message>
        <source>Image Hosting Settings…</source>
        <translation>图床设置…</translation>
    </message>
    <message>
        <source>Image Hosts</source>
        <translation>图床</translation>
    </message>
    <message>
        <source>Image Preview</source>
        <translation>图片预览</translation>
    </message>
    <message>
        <source>Image Size</source>
        <translation>图片尺寸</translation>
    </message>
    <message>
        <source>Image canvas</source>
        <translation>图片画布</translation>
    </message>
    <message>
        <source>Image could not be loaded</source>
        <translation>无法加载图片</translation>
    </message>
    <message>
        <source>Image editing</source>
        <translation>图片编辑</translation>
    </message>
    <message>
        <source>Image file copied</source>
        <translation>已复制图片文件</translation>
    </message>
    <message>
        <source>Image hosting credentials could not be accessed in the keyring.</source>
        <translation>无法访问密钥环中的图床凭据。</translation>
    </message>
    <message>
        <source>Image not shown: its address is not secure (http)</source>
        <translation>未显示图片：其地址不安全 (http)</translation>
    </message>
    <message>
        <source>Image paste was interrupted. Please try again.</source>
        <translation>图片粘贴已中断。请重试。</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Images and screenshot projects</source>
        <translation>图片和截图项目文件</translation>
    </message>
    <message>
        <source>Import Presets</source>
        <translation>导入预设</translation>
    </message>
    <message>
        <source>Import Presets…</source>
        <translation>导入预设…</translation>
    </message>
    <message>
        <source>Improve image matching in compatible Agent apps</source>
        <translation>在兼容的智能体应用中改进图片匹配</translation>
    </message>
    <message>
        <source>In a Wayland session, paste, capture and global shortcuts reach X11 applications only.</source>
        <translation>在 Wayland 会话中，粘贴、截取和全局快捷键仅对 X11 应用有效。</translation>
    </message>
    <message>
        <source>In the Quick Panel, right-click an image and choose Copy Original Image Reference. Paste it into this agent to read the original without enabling full history.</source>
        <translation>在快速面板中右键点击图片，然后选择“复制原图引用”。将其粘贴到此智能体中，即可读取原图，而无需开放完整的历史记录。</translation>
    </message>
    <message>
        <source>Include Cursor</source>
        <translation>包含指针</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>墨色</translation>
    </message>
    <message>
        <source>Inset</source>
        <translation>内衬</translation>
    </message>
    <message>
        <source>Inset Color</source>
        <translation>内衬颜色</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>检查器</translation>
    </message>
    <message>
        <source>Instagram Portrait</source>
        <translation>Instagram 竖版</translation>
    </message>
    <message>
        <source>Instagram Square</source>
        <translation>Instagram 方形</translation>
    </message>
    <message>
        <source>Instagram Story</source>
        <translation>Instagram 快拍</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>安装更新</translation>
    </message>
    <message>
        <source>Install and Relaunch</source>
        <translation>安装并重新启动</translation>
    </message>
    <message>
        <source>Install on Quit</source>
        <translation>退出时安装</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>界面</translation>
    </message>
    <message>
        <source>Invalid agent identifier.</source>
        <translation>智能体标识符无效。</translation>
    </message>
    <message>
        <source>Invalid arguments: %@</source>
        <translation>参数无效：%@</translation>
    </message>
    <message>
        <source>Invalid pairing request: %@</source>
        <translation>配对请求无效：%@</translation>
    </message>
    <message>
        <source>Items stored</source>
        <translation>已存储项目数</translation>
    </message>
    <message>
        <source>JPEG doesn’t keep transparency. Transparent areas become white.</source>
        <translation>JPEG 不保留透明度，透明区域将变为白色。</translation>
    </message>
    <message>
        <source>Keep Original Format</source>
        <translation>保留原始格式</translation>
    </message>
    <message>
        <source>Keep clipboard history available as soon as you sign in.</source>
        <translation>登录后即可使用剪贴板历史记录。</translation>
    </message>
    <message>
        <source>Keep in Corner</source>
        <translation>保留在角落</translation>
    </message>
    <message>
        <source>Keep non-favorites</source>
        <translation>未收藏项目保留</translation>
    </message>
    <message>
        <source>Keep scrolling in the same direction.</source>
        <translation>请沿同一方向继续滚动。</translation>
    </message>
    <message>
        <source>Keep the destination app visible behind the temporary panel.</source>
        <translation>在临时面板后方保持目标应用可见。</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>键盘快捷键</translation>
    </message>
    <message>
        <source>Language &amp; Region</source>
        <translation>语言与地区</translation>
    </message>
    <message>
        <source>Last checked</source>
        <translation>上次检查</translation>
    </message>
    <message>
        <source>Last section removed. Continue from the previous position.</source>
        <translation>已移除最后一段。请从上一位置继续。</translation>
    </message>
    <message>
        <source>Launch at Login Could Not Be Changed</source>
        <translation>无法更改登录时启动设置</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>登录时启动</translation>
    </message>
    <message>
        <source>Launch at login is not available.</source>
        <translation>登录时启动不可用。</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>薰衣草</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>资料库</translation>
    </message>
    <message>
        <source>Library Appearance</source>
        <translation>资料库外观</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message>
        <source>Light Color</source>
        <translation>光晕颜色</translation>
    </message>
    <message>
        <source>Limited Access</source>
        <translation>有限访问</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>直线</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>线性</translation>
    </message>
    <message>
        <source>Linen</source>
        <translation>亚麻</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>线条</translation>
    </message>
    <message>
        <source>Link Format</source>
        <translation>链接格式</translation>
    </message>
    <message>
        <source>Link copied</source>
        <translation>已复制链接</translation>
    </message>
    <message>
        <source>LinkedIn</source>
        <translation>LinkedIn</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>链接</translation>
    </message>
    <message>
        <source>Load image</source>
        <translation>加载图片</translation>
    </message>
    <message>
        <source>Loading History…</source>
        <translation>正在加载历史记录…</translation>
    </message>
    <message>
        <source>Loading image...</source>
        <translation>正在加载图片...</translation>
    </message>
    <message>
        <source>Local Configuration</source>
        <translation>本地配置</translation>
    </message>
    <message>
        <source>Local service checks passed. Open Quillarbor to resolve original images.</source>
        <translation>本地服务检查已通过。请打开 Quillarbor 以解析原图。</translation>
    </message>
    <message>
        <source>Local service is ready. Reload Quillarbor in your client&apos;s MCP settings if its tools are missing.</source>
        <translation>本地服务已就绪。如果工具缺失，请在客户端的 MCP 设置中重新加载 Quillarbor。</translation>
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
        <translation>锁定标注</translation>
    </message>
    <message>
        <source>Lock Aspect Ratio</source>
        <translation>锁定宽高比</translation>
    </message>
    <message>
        <source>Lock position</source>
        <translation>锁定位置</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>已锁定</translation>
    </message>
    <message>
        <source>Login Items Permission</source>
        <translation>登录项权限</translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation>无损</translation>
    </message>
    <message>
        <source>MCP: exported, not yet loaded by a client</source>
        <translation>MCP：已导出，尚未被客户端加载</translation>
    </message>
    <message>
        <source>MCP: registered</source>
        <translation>MCP：已注册</translation>
    </message>
    <message>
        <source>MCP: unavailable</source>
        <translation>MCP：不可用</translation>
    </message>
    <message>
        <source>Mac App Store</source>
        <translation>Mac App Store</translation>
    </message>
    <message>
        <source>Made for the Keyboard</source>
        <translation>为键盘而生</translation>
    </message>
    <message>
        <source>Make Default</source>
        <translation>设为默认</translation>
    </message>
    <message>
        <source>Manage History</source>
        <translation>管理历史记录</translation>
    </message>
    <message>
        <source>Manage History...</source>
        <translation>管理历史记录...</translation>
    </message>
    <message>
        <source>Manage Presets</source>
        <translation>管理预设</translation>
    </message>
    <message>
        <source>Maximum items</source>
        <translation>最大项目数</translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation>网状渐变</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>垂直居中</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>午夜</translation>
    </message>
    <message>
        <source>Midnight Dots</source>
        <translation>午夜圆点</translation>
    </message>
    <message>
        <source>Mint Dots</source>
        <translation>薄荷圆点</translation>
    </message>
    <message>
        <source>Mist</source>
        <translation>薄雾</translation>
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
        <translation>更多操作</translation>
    </message>
    <message>
        <source>Move Selection</source>
        <translation>移动所选内容</translation>
    </message>
    <message>
        <source>Move by 10 Pixels</source>
        <translation>移动 10 像素</translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted.</source>
        <translation>将所有未收藏的项目移到“最近删除”。</translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted?</source>
        <translation>将所有未收藏的项目移到“最近删除”吗？</translation>
    </message>
    <message>
        <source>Move selected items to Recently Deleted.</source>
        <translation>将所选项目移到“最近删除”。</translation>
    </message>
    <message>
        <source>Move to choose · Tab switches windows · Click to capture · Esc cancels</source>
        <translation>移动以选择 · Tab 切换窗口 · 点击以截取 · Esc 取消</translation>
    </message>
    <message>
        <source>Multiple Selection</source>
        <translation>多项选择</translation>
    </message>
    <message>
        <source>My Preset</source>
        <translation>我的预设</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Neutrals</source>
        <translation>中性色</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>从不</translation>
    </message>
    <message>
        <source>Night Grid</source>
        <translation>夜幕网格</translation>
    </message>
    <message>
        <source>No Custom Exclusions</source>
        <translation>没有自定义排除项</translation>
    </message>
    <message>
        <source>No Recent Copies</source>
        <translation>没有最近复制的内容</translation>
    </message>
    <message>
        <source>No Results</source>
        <translation>无结果</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>未选择</translation>
    </message>
    <message>
        <source>No full-quality image file is available.</source>
        <translation>没有可用的完整画质图片文件。</translation>
    </message>
    <message>
        <source>No local file is available.</source>
        <translation>没有可用的本地文件。</translation>
    </message>
    <message>
        <source>No local source file is available.</source>
        <translation>没有可用的本地源文件。</translation>
    </message>
    <message>
        <source>No new section could be added. Review the image, then continue or finish.</source>
        <translation>无法添加新的片段。请检查图片，然后继续或完成。</translation>
    </message>
    <message>
        <source>No results for “%@”</source>
        <translation>没有与“%@”相关的结果</translation>
    </message>
    <message>
        <source>No screen locker answers on the session bus, so locking cannot pause capture here.</source>
        <translation>会话总线上没有屏幕锁定程序响应，因此锁屏无法在此暂停记录。</translation>
    </message>
    <message>
        <source>No space left on the disk that holds the history.</source>
        <translation>存放历史记录的磁盘已没有剩余空间。</translation>
    </message>
    <message>
        <source>No text found in this region</source>
        <translation>此区域中未找到文字</translation>
    </message>
    <message>
        <source>No uploads yet</source>
        <translation>尚无上传记录</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>杂色</translation>
    </message>
    <message>
        <source>Non-favorite storage limit</source>
        <translation>未收藏项目存储上限</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Northern Lights</source>
        <translation>北极光</translation>
    </message>
    <message>
        <source>Not Authorized</source>
        <translation>未授权</translation>
    </message>
    <message>
        <source>Not available in this version.</source>
        <translation>此版本中不可用。</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>未选择</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Ocean</source>
        <translation>海洋</translation>
    </message>
    <message>
        <source>Ocean Glow</source>
        <translation>海洋光晕</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Older non-favorite items are moved to Recently Deleted automatically.</source>
        <translation>较旧的未收藏项目会自动移到“最近删除”。</translation>
    </message>
    <message>
        <source>Older non-favorite items move to Recently Deleted when this limit is reached. 1 MiB = 1,048,576 bytes.</source>
        <translation>达到此上限时，较旧的未收藏项目会移到“最近删除”。1 MiB = 1,048,576 字节。</translation>
    </message>
    <message>
        <source>Ollama (On This Computer)</source>
        <translation>Ollama（本机）</translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose another translation service in Settings.</source>
        <translation>此电脑不支持设备端翻译。请在设置中选择其他翻译服务。</translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose the OpenAI-compatible API, for example the Ollama preset on this computer.</source>
        <translation>此电脑不支持设备端翻译。请选择 OpenAI 兼容 API，例如本机上的 Ollama 预设。</translation>
    </message>
    <message>
        <source>Only %@ permission is accepted by default.</source>
        <translation>默认只接受 %@ 权限。</translation>
    </message>
    <message>
        <source>Only images matched to the current submission and copies into its workspace are allowed. Full clipboard history is not shared.</source>
        <translation>仅允许访问与当前提交匹配的图片，以及复制到其工作区的副本。不会共享完整的剪贴板历史记录。</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Opacity needs a compositing window manager: without one, windows behind the pin cannot show through.</source>
        <translation>不透明度需要合成窗口管理器：否则固定图片后方的窗口无法透出显示。</translation>
    </message>
    <message>
        <source>Open Arrow</source>
        <translation>线形箭头</translation>
    </message>
    <message>
        <source>Open Each Image in a New Window</source>
        <translation>在新窗口中打开每张图片</translation>
    </message>
    <message>
        <source>Open Graph</source>
        <translation>Open Graph</translation>
    </message>
    <message>
        <source>Open Image or Project…</source>
        <translation>打开图片或项目文件…</translation>
    </message>
    <message>
        <source>Open Quick Panel</source>
        <translation>打开快速面板</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>打开设置</translation>
    </message>
    <message>
        <source>Open With…</source>
        <translation>打开方式…</translation>
    </message>
    <message>
        <source>Open in Browser</source>
        <translation>在浏览器中打开</translation>
    </message>
    <message>
        <source>Open in Editor</source>
        <translation>在编辑器中打开</translation>
    </message>
    <message>
        <source>Open preview when a large image becomes selected in the Quick Panel.</source>
        <translation>在快速面板中选中大图片时打开预览。</translation>
    </message>
    <message>
        <source>Open the menu for additional item actions.</source>
        <translation>打开菜单以执行更多项目操作。</translation>
    </message>
    <message>
        <source>OpenAI-Compatible API</source>
        <translation>OpenAI 兼容 API</translation>
    </message>
    <message>
        <source>Opening images…</source>
        <translation>正在打开图片…</translation>
    </message>
    <message>
        <source>Opening image…</source>
        <translation>正在打开图片…</translation>
    </message>
    <message>
        <source>Opening project…</source>
        <translation>正在打开项目文件…</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>兰紫</translation>
    </message>
    <message>
        <source>Origin Link could not start: %@</source>
        <translation>Origin Link 无法启动：%@</translation>
    </message>
    <message>
        <source>Origin Link did not respond.</source>
        <translation>Origin Link 没有响应。</translation>
    </message>
    <message>
        <source>Origin Link request failed.</source>
        <translation>Origin Link 请求失败。</translation>
    </message>
    <message>
        <source>Origin Link socket path is too long.</source>
        <translation>Origin Link 套接字路径太长。</translation>
    </message>
    <message numerus="yes">
        <source>Origin Link: %lld Agents Connected</source>
        <translation>
            <numerusform>Origin Link：已连接 %lld 个智能体</numerusform>
        </translation>
    </message>
    <message>
        <source>Origin Link: Not Connected</source>
        <translation>Origin Link：未连接</translation>
    </message>
    <message>
        <source>Origin Link: available</source>
        <translation>Origin Link：可用</translation>
    </message>
    <message>
        <source>Origin Link: unavailable</source>
        <translation>Origin Link：不可用</translation>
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
        <translation>已复制原图</translation>
    </message>
    <message>
        <source>Original image could not be loaded.</source>
        <translation>无法加载原图。</translation>
    </message>
    <message>
        <source>Original image references + MCP</source>
        <translation>原图引用 + MCP</translation>
    </message>
    <message>
        <source>Original image references copied</source>
        <translation>已复制原图引用</translation>
    </message>
    <message>
        <source>Original image references work with local MCP clients without a submission hook. Ordinary image attachments require the client to preserve an exact identity; compressed previews may not match. Websites and remote agents need a separate local-file transport.</source>
        <translation>原图引用无需提交钩子即可在本地 MCP 客户端中使用。普通图片附件要求客户端保留确切的标识；压缩后的预览可能无法匹配。网站和远程智能体需要单独的本地文件传输方式。</translation>
    </message>
    <message>
        <source>Original images, files, and generated thumbnails.</source>
        <translation>原图、文件和生成的缩略图。</translation>
    </message>
    <message>
        <source>Original path copied</source>
        <translation>已复制原始路径</translation>
    </message>
    <message>
        <source>Original pixel dimensions are preserved. Smart Lossless chooses the smaller supported file. Original files and animations may retain metadata.</source>
        <translation>保留原始像素尺寸。“智能无损”会选择较小的受支持文件。原始文件和动画可能会保留元数据。</translation>
    </message>
    <message>
        <source>Original references work through standard MCP. If the tool list is missing, reload the Quillarbor server in this client&apos;s MCP settings.</source>
        <translation>原图引用通过标准 MCP 工作。如果工具列表缺失，请在此客户端的 MCP 设置中重新加载 Quillarbor 服务器。</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Padding</source>
        <translation>边距</translation>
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
        <translation>平移画布</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Paste Image</source>
        <translation>粘贴图片</translation>
    </message>
    <message>
        <source>Paste Selected</source>
        <translation>粘贴所选项目</translation>
    </message>
    <message>
        <source>Paste Selection</source>
        <translation>粘贴所选内容</translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation>粘贴为纯文本</translation>
    </message>
    <message>
        <source>Paste automatically</source>
        <translation>自动粘贴</translation>
    </message>
    <message>
        <source>Paste normally. Use the original.</source>
        <translation>照常粘贴，使用原件。</translation>
    </message>
    <message>
        <source>Paste original image references</source>
        <translation>粘贴原图引用</translation>
    </message>
    <message>
        <source>Paste selected items into the previous application.</source>
        <translation>将所选项目粘贴到上一个应用中。</translation>
    </message>
    <message>
        <source>Paste text without its original formatting.</source>
        <translation>粘贴文本时不保留原有格式。</translation>
    </message>
    <message>
        <source>Paste the service&apos;s API key</source>
        <translation>粘贴该服务的 API 密钥</translation>
    </message>
    <message>
        <source>Pastel</source>
        <translation>粉彩</translation>
    </message>
    <message>
        <source>Pasting images from the Quick Panel into this app shares exact originals through a reference. Normal image copying remains available.</source>
        <translation>从快速面板将图片粘贴到此应用时，会通过引用共享确切的原图。普通的图片复制仍然可用。</translation>
    </message>
    <message>
        <source>Pasting images…</source>
        <translation>正在粘贴图片…</translation>
    </message>
    <message>
        <source>Path Prefix</source>
        <translation>路径前缀</translation>
    </message>
    <message>
        <source>Path-style URLs</source>
        <translation>路径样式 URL</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>图案</translation>
    </message>
    <message>
        <source>Pattern Opacity</source>
        <translation>图案不透明度</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Pause Recording</source>
        <translation>暂停记录</translation>
    </message>
    <message>
        <source>Pause Until Tomorrow</source>
        <translation>暂停至明天</translation>
    </message>
    <message>
        <source>Pause capture while the screen is locked</source>
        <translation>锁屏时暂停记录</translation>
    </message>
    <message>
        <source>Pause for 30 Minutes</source>
        <translation>暂停 30 分钟</translation>
    </message>
    <message>
        <source>Peach Sky</source>
        <translation>蜜桃天空</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>铅笔</translation>
    </message>
    <message>
        <source>Permanently delete every item in Recently Deleted?</source>
        <translation>永久删除“最近删除”中的所有项目吗？</translation>
    </message>
    <message>
        <source>Permanently delete selected items?</source>
        <translation>永久删除所选项目吗？</translation>
    </message>
    <message>
        <source>Permanently delete trash after</source>
        <translation>最近删除的项目保留时长</translation>
    </message>
    <message>
        <source>Permanently remove every item currently in Recently Deleted.</source>
        <translation>永久移除当前位于“最近删除”中的所有项目。</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>权限</translation>
    </message>
    <message>
        <source>Permissions are stored independently for each connected agent.</source>
        <translation>每个已连接智能体的权限都单独存储。</translation>
    </message>
    <message>
        <source>Pick Color from Screen</source>
        <translation>从屏幕取色</translation>
    </message>
    <message>
        <source>Pin to Screen</source>
        <translation>固定到屏幕</translation>
    </message>
    <message>
        <source>Pixel Magnifier</source>
        <translation>像素放大镜</translation>
    </message>
    <message>
        <source>Pixelate</source>
        <translation>像素化</translation>
    </message>
    <message>
        <source>Pixelation Strength</source>
        <translation>像素化强度</translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation>像素</translation>
    </message>
    <message>
        <source>Place matched source files in the workspace used by this agent.</source>
        <translation>将匹配的源文件放入此智能体使用的工作区。</translation>
    </message>
    <message>
        <source>Plain Text</source>
        <translation>纯文本</translation>
    </message>
    <message>
        <source>Play sound when a copy is saved</source>
        <translation>保存复制内容时播放声音</translation>
    </message>
    <message>
        <source>Porcelain</source>
        <translation>瓷白</translation>
    </message>
    <message>
        <source>Preparing Quillarbor %1…</source>
        <translation>正在准备 Quillarbor %1…</translation>
    </message>
    <message>
        <source>Preparing image…</source>
        <translation>正在准备图片…</translation>
    </message>
    <message>
        <source>Preparing output…</source>
        <translation>正在准备输出…</translation>
    </message>
    <message>
        <source>Preparing text recognition for first use…</source>
        <translation>正在为首次使用准备文字识别…</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>Preset archive (*.json)</source>
        <translation>预设存档 (*.json)</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Preview Position</source>
        <translation>预览位置</translation>
    </message>
    <message>
        <source>Preview hidden to protect this value.</source>
        <translation>为保护此内容，已隐藏预览。</translation>
    </message>
    <message>
        <source>Preview sound</source>
        <translation>试听声音</translation>
    </message>
    <message>
        <source>Preview the primary selected item.</source>
        <translation>预览主要选中的项目。</translation>
    </message>
    <message>
        <source>Preview will hide in 10 seconds</source>
        <translation>预览将在 10 秒后隐藏</translation>
    </message>
    <message>
        <source>Previews will collapse soon</source>
        <translation>预览即将收起</translation>
    </message>
    <message>
        <source>Printable keys need a modifier so search remains usable.</source>
        <translation>可打印的按键需要搭配修饰键，以免影响搜索。</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>打印…</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>隐私</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>隐私与安全</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>隐私政策</translation>
    </message>
    <message>
        <source>Private Diagnostics</source>
        <translation>私密诊断</translation>
    </message>
    <message>
        <source>Processed on this computer</source>
        <translation>在此电脑上处理</translation>
    </message>
    <message>
        <source>Product Hunt</source>
        <translation>Product Hunt</translation>
    </message>
    <message>
        <source>Prompt Hook + MCP</source>
        <translation>提示钩子 + MCP</translation>
    </message>
    <message>
        <source>Prompt hook: installed</source>
        <translation>提示钩子：已安装</translation>
    </message>
    <message>
        <source>Prompt hook: not used</source>
        <translation>提示钩子：未使用</translation>
    </message>
    <message>
        <source>Prompt hook: unavailable</source>
        <translation>提示钩子：不可用</translation>
    </message>
    <message>
        <source>Prompt text, image content, full paths, and credentials are never written to diagnostic logs.</source>
        <translation>提示词文本、图片内容、完整路径和凭据绝不会写入诊断日志。</translation>
    </message>
    <message>
        <source>Protection</source>
        <translation>保护</translation>
    </message>
    <message>
        <source>Public Image URL</source>
        <translation>公开图片 URL</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>质量</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>排队中</translation>
    </message>
    <message>
        <source>Quick Panel</source>
        <translation>快速面板</translation>
    </message>
    <message>
        <source>Quick Panel Preview</source>
        <translation>快速面板预览</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>快速设置</translation>
    </message>
    <message>
        <source>Quillarbor</source>
        <translation>Quillarbor</translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2.</source>
        <translation>Quillarbor %1 现已推出，你当前的版本为 %2。</translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2. Would you like to install it now?</source>
        <translation>Quillarbor %1 现已推出，你当前的版本为 %2。要立即安装吗？</translation>
    </message>
    <message>
        <source>Quillarbor %1 is ready to install</source>
        <translation>Quillarbor %1 已可安装</translation>
    </message>
    <message>
        <source>Quillarbor %1 is the newest version available.</source>
        <translation>Quillarbor %1 已是最新版本。</translation>
    </message>
    <message>
        <source>Quillarbor Capture</source>
        <translation>Quillarbor 截图</translation>
    </message>
    <message>
        <source>Quillarbor Library</source>
        <translation>Quillarbor 资料库</translation>
    </message>
    <message>
        <source>Quillarbor Scrolling Capture</source>
        <translation>Quillarbor 滚动截图</translation>
    </message>
    <message>
        <source>Quillarbor cannot exclude itself.</source>
        <translation>Quillarbor 无法排除自身。</translation>
    </message>
    <message>
        <source>Quillarbor denied the request.</source>
        <translation>Quillarbor 拒绝了该请求。</translation>
    </message>
    <message>
        <source>Quillarbor did not quit</source>
        <translation>Quillarbor 未退出</translation>
    </message>
    <message>
        <source>Quillarbor edited image (full quality):</source>
        <translation>Quillarbor 编辑后的图片（完整画质）：</translation>
    </message>
    <message>
        <source>Quillarbor helper exit: %@</source>
        <translation>Quillarbor 辅助程序退出码：%@</translation>
    </message>
    <message>
        <source>Quillarbor helper signal: %@</source>
        <translation>Quillarbor 辅助程序信号：%@</translation>
    </message>
    <message>
        <source>Quillarbor is not running or Origin Link is unavailable.</source>
        <translation>Quillarbor 未运行或 Origin Link 不可用。</translation>
    </message>
    <message>
        <source>Quillarbor may not write to the folder that holds the history.</source>
        <translation>Quillarbor 无权写入存放历史记录的文件夹。</translation>
    </message>
    <message>
        <source>Quillarbor must be running before an agent can connect.</source>
        <translation>必须先运行 Quillarbor，智能体才能连接。</translation>
    </message>
    <message>
        <source>Quillarbor native helpers are incomplete.</source>
        <translation>Quillarbor 的辅助程序不完整。</translation>
    </message>
    <message>
        <source>Quillarbor original images (full quality):</source>
        <translation>Quillarbor 原始图片（完整画质）：</translation>
    </message>
    <message>
        <source>Quillarbor removes the oldest non-favorite items when this limit is reached.</source>
        <translation>达到此上限时，Quillarbor 会移除最旧的未收藏项目。</translation>
    </message>
    <message>
        <source>Quillarbor returned an invalid broker response.</source>
        <translation>Quillarbor 返回了无效的代理响应。</translation>
    </message>
    <message>
        <source>Quillarbor will ignore clipboard changes made by this application.</source>
        <translation>Quillarbor 将忽略此应用造成的剪贴板变化。</translation>
    </message>
    <message>
        <source>Quillarbor will remove only its managed MCP entry, prompt hook, and local credential for this agent.</source>
        <translation>Quillarbor 只会移除它为此智能体管理的 MCP 条目、提示钩子和本地凭据。</translation>
    </message>
    <message>
        <source>Quit Quillarbor</source>
        <translation>退出 Quillarbor</translation>
    </message>
    <message>
        <source>Qwen (International)</source>
        <translation>Qwen（国际）</translation>
    </message>
    <message>
        <source>Qwen (Mainland China)</source>
        <translation>Qwen（中国内地）</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>径向</translation>
    </message>
    <message>
        <source>Read images matched to the current prompt</source>
        <translation>读取与当前提示词匹配的图片</translation>
    </message>
    <message>
        <source>Read these original images with Quillarbor in the current workspace.</source>
        <translation>请通过 Quillarbor 在当前工作区读取这些原始图片。</translation>
    </message>
    <message>
        <source>Read this edited image with Quillarbor in the current workspace.</source>
        <translation>请通过 Quillarbor 在当前工作区读取这张编辑后的图片。</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>最近使用</translation>
    </message>
    <message>
        <source>Recent Copies</source>
        <translation>最近复制</translation>
    </message>
    <message>
        <source>Recent Images</source>
        <translation>最近的图片</translation>
    </message>
    <message>
        <source>Recent Screenshots</source>
        <translation>最近截图</translation>
    </message>
    <message numerus="yes">
        <source>Recent Screenshots: %lld</source>
        <translation>
            <numerusform>最近截图：%lld</numerusform>
        </translation>
    </message>
    <message>
        <source>Recent screenshots stay on this computer for seven days. Export or enable history to keep them longer.</source>
        <translation>最近的截图会在此电脑上保留七天。导出或启用历史记录可保留更久。</translation>
    </message>
    <message>
        <source>Recently Deleted</source>
        <translation>最近删除</translation>
    </message>
    <message>
        <source>Recently Deleted Is Empty</source>
        <translation>“最近删除”为空</translation>
    </message>
    <message>
        <source>Recently Deleted storage</source>
        <translation>最近删除占用空间</translation>
    </message>
    <message>
        <source>Recognition runs on this computer. Shortcuts can be changed in Shortcuts.</source>
        <translation>识别在此电脑上进行。可在“快捷键”中更改快捷键。</translation>
    </message>
    <message>
        <source>Recognize Screen Text</source>
        <translation>识别屏幕文字</translation>
    </message>
    <message>
        <source>Recognize Text</source>
        <translation>识别文字</translation>
    </message>
    <message>
        <source>Recognize and Translate Screen Text</source>
        <translation>识别并翻译屏幕文字</translation>
    </message>
    <message>
        <source>Recognize and Translate Text</source>
        <translation>识别并翻译文字</translation>
    </message>
    <message>
        <source>Recognized Text</source>
        <translation>识别出的文字</translation>
    </message>
    <message>
        <source>Recognized text is copied automatically with a brief notification. Turn this on to also review and edit the result.</source>
        <translation>识别出的文字会自动复制，并显示简短通知。打开此项后还可以检查和编辑结果。</translation>
    </message>
    <message>
        <source>Recognized text is sent to this service only when you translate. The API key stays in this computer&apos;s keyring.</source>
        <translation>仅在你翻译时，识别出的文字才会发送到此服务。API 密钥保存在此电脑的密钥环中。</translation>
    </message>
    <message>
        <source>Recognizing text…</source>
        <translation>正在识别文字…</translation>
    </message>
    <message>
        <source>Record clipboard history</source>
        <translation>记录剪贴板历史</translation>
    </message>
    <message>
        <source>Recoverable until the trash retention period ends; empty Recently Deleted to free this space now.</source>
        <translation>在保留期限结束前可以恢复；清空“最近删除”可立即释放此空间。</translation>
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
        <translation>区域</translation>
    </message>
    <message>
        <source>Release Notes:</source>
        <translation>发行说明：</translation>
    </message>
    <message>
        <source>Release to recognize text</source>
        <translation>松开以识别文字</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>稍后提醒我</translation>
    </message>
    <message>
        <source>Remind Me in 24 Hours</source>
        <translation>24 小时后提醒我</translation>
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
        <translation>移除图床吗？</translation>
    </message>
    <message>
        <source>Remove Selected from Favorites</source>
        <translation>从收藏中移除所选项目</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>从收藏中移除</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>修复</translation>
    </message>
    <message>
        <source>Repair Connection</source>
        <translation>修复连接</translation>
    </message>
    <message>
        <source>Representations</source>
        <translation>格式数据</translation>
    </message>
    <message>
        <source>Request is expired, already used, or bound to another agent.</source>
        <translation>请求已过期、已被使用或已绑定到其他智能体。</translation>
    </message>
    <message>
        <source>Reset Crop</source>
        <translation>重置裁剪</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Restore All Defaults</source>
        <translation>全部恢复默认</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Restore Default Actions</source>
        <translation>恢复默认操作</translation>
    </message>
    <message>
        <source>Restore Screenshot Preview</source>
        <translation>恢复截图预览</translation>
    </message>
    <message>
        <source>Resume Recording</source>
        <translation>继续记录</translation>
    </message>
    <message>
        <source>Retention</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Retry Upload</source>
        <translation>重新上传</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Return to the previous app and paste the Quick Panel selection. Quillarbor sends one Ctrl+V, which needs synthetic input (XTEST).</source>
        <translation>返回上一个应用并粘贴快速面板中的所选内容。Quillarbor 会发送一次 Ctrl+V，这需要模拟输入 (XTEST)。</translation>
    </message>
    <message>
        <source>Reverse Direction</source>
        <translation>反转方向</translation>
    </message>
    <message>
        <source>Review Suggested Redactions</source>
        <translation>检查建议的遮盖</translation>
    </message>
    <message>
        <source>Review the image before sharing. Detection can miss sensitive information.</source>
        <translation>分享前请检查图片。检测可能会遗漏敏感信息。</translation>
    </message>
    <message>
        <source>Ribbons</source>
        <translation>丝带</translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation>富文本</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>玫瑰</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>向右旋转</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>大圆角</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>圆角</translation>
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
        <translation>保存</translation>
    </message>
    <message>
        <source>Save Editable Project…</source>
        <translation>保存可编辑的项目文件…</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>保存预设</translation>
    </message>
    <message>
        <source>Save Preset…</source>
        <translation>保存预设…</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>保存项目文件</translation>
    </message>
    <message>
        <source>Save and Test Upload</source>
        <translation>保存并测试上传</translation>
    </message>
    <message>
        <source>Save copied text, images, and files so they remain available later.</source>
        <translation>保存复制的文本、图片和文件，以便日后使用。</translation>
    </message>
    <message>
        <source>Save to Clipboard History</source>
        <translation>保存到剪贴板历史记录</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>已保存</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>保存…</translation>
    </message>
    <message>
        <source>Screen Recording Permission</source>
        <translation>屏幕录制权限</translation>
    </message>
    <message>
        <source>Screen capture needs an X11 session.</source>
        <translation>屏幕截取需要 X11 会话。</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>Screenshot Tools</source>
        <translation>截图工具</translation>
    </message>
    <message>
        <source>Screenshot project (*.quillarborshot)</source>
        <translation>截图项目文件 (*.quillarborshot)</translation>
    </message>
    <message>
        <source>Screenshot shortcuts can be changed in Shortcuts.</source>
        <translation>可在“快捷键”中更改截图快捷键。</translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>Scroll Horizontally</source>
        <translation>水平滚动</translation>
    </message>
    <message>
        <source>Scroll Vertically</source>
        <translation>垂直滚动</translation>
    </message>
    <message>
        <source>Scroll slowly, then choose Finish.</source>
        <translation>请缓慢滚动，然后选择“完成”。</translation>
    </message>
    <message>
        <source>Scrolling Capture</source>
        <translation>滚动截图</translation>
    </message>
    <message>
        <source>Scrolling stopped. Review the image, continue, or finish.</source>
        <translation>滚动已停止。请检查图片，然后继续或完成。</translation>
    </message>
    <message>
        <source>Seam</source>
        <translation>接缝</translation>
    </message>
    <message>
        <source>Search Applications</source>
        <translation>搜索应用</translation>
    </message>
    <message>
        <source>Search Settings</source>
        <translation>搜索设置</translation>
    </message>
    <message>
        <source>Search clipboard history (Ctrl+F)</source>
        <translation>搜索剪贴板历史记录 (Ctrl+F)</translation>
    </message>
    <message>
        <source>Search clipboard...</source>
        <translation>搜索剪贴板...</translation>
    </message>
    <message>
        <source>Search complete clipboard history</source>
        <translation>搜索完整的剪贴板历史记录</translation>
    </message>
    <message>
        <source>Search history</source>
        <translation>搜索历史记录</translation>
    </message>
    <message>
        <source>Search index, metadata, and clipboard text.</source>
        <translation>搜索索引、元数据和剪贴板文本。</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>秒数</translation>
    </message>
    <message>
        <source>Seconds (15–3600)</source>
        <translation>秒数（15–3600）</translation>
    </message>
    <message>
        <source>Secret Access Key</source>
        <translation>私有访问密钥</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Select All Annotations</source>
        <translation>选择所有标注</translation>
    </message>
    <message>
        <source>Select Another Region</source>
        <translation>选择其他区域</translation>
    </message>
    <message>
        <source>Select Start, then scroll inside the outline</source>
        <translation>选择“开始”，然后在轮廓内滚动</translation>
    </message>
    <message>
        <source>Select a screen region to extract text without saving a screenshot.</source>
        <translation>选择屏幕区域以提取文字，而不保存截图。</translation>
    </message>
    <message>
        <source>Select a screen region to recognize its text and translate it with the service chosen in Settings.</source>
        <translation>选择屏幕区域以识别其中的文字，并使用设置中所选的服务进行翻译。</translation>
    </message>
    <message>
        <source>Select an item to inspect its source and formats.</source>
        <translation>选择一个项目以查看其来源和格式。</translation>
    </message>
    <message>
        <source>Select annotations to change their style, or choose a tool to draw.</source>
        <translation>选择标注以更改其样式，或选择工具进行绘制。</translation>
    </message>
    <message>
        <source>Selected annotation</source>
        <translation>所选标注</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>所选内容</translation>
    </message>
    <message>
        <source>Send Backward</source>
        <translation>下移一层</translation>
    </message>
    <message>
        <source>Send Full-Quality Originals</source>
        <translation>发送完整画质原图</translation>
    </message>
    <message>
        <source>Send by Email…</source>
        <translation>通过电子邮件发送…</translation>
    </message>
    <message>
        <source>Sensitive content</source>
        <translation>敏感内容</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>服务</translation>
    </message>
    <message>
        <source>Session Token (Optional)</source>
        <translation>会话令牌（可选）</translation>
    </message>
    <message>
        <source>Set up a translation service in Settings › Text Recognition &amp; Translation.</source>
        <translation>请在“设置 › 文字识别与翻译”中设置翻译服务。</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Settings for new annotations of this tool.</source>
        <translation>此工具新建标注的设置。</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>设置...</translation>
    </message>
    <message>
        <source>Setup Failed</source>
        <translation>设置失败</translation>
    </message>
    <message>
        <source>Setup Instructions</source>
        <translation>设置说明</translation>
    </message>
    <message>
        <source>Setup prompt copied</source>
        <translation>已复制设置提示词</translation>
    </message>
    <message>
        <source>Setup prompt copied. Paste it into your agent to continue.</source>
        <translation>已复制设置提示词。请将其粘贴到你的智能体中以继续。</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>阴影</translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation>阴影不透明度</translation>
    </message>
    <message>
        <source>Share Originals, Keep History Private</source>
        <translation>共享原图，历史记录保持私密</translation>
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
        <translation>快捷键</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Show / Hide Pinned Images</source>
        <translation>显示/隐藏固定的图片</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>显示详细信息</translation>
    </message>
    <message>
        <source>Show Floating Preview</source>
        <translation>显示浮动预览</translation>
    </message>
    <message>
        <source>Show Inspector</source>
        <translation>显示检查器</translation>
    </message>
    <message>
        <source>Show More</source>
        <translation>显示更多</translation>
    </message>
    <message>
        <source>Show More Uploads</source>
        <translation>显示更多上传记录</translation>
    </message>
    <message>
        <source>Show Quick Panel from any application.</source>
        <translation>在任意应用中显示快速面板。</translation>
    </message>
    <message numerus="yes">
        <source>Show Recent Screenshots (%lld)</source>
        <translation>
            <numerusform>显示最近截图（%lld）</numerusform>
        </translation>
    </message>
    <message>
        <source>Show Recognized Text Window</source>
        <translation>显示识别文字窗口</translation>
    </message>
    <message>
        <source>Show Screenshot Count in Tray</source>
        <translation>在托盘中显示截图数量</translation>
    </message>
    <message>
        <source>Show icon in task bar</source>
        <translation>在任务栏显示图标</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>在文件管理器中显示</translation>
    </message>
    <message>
        <source>Show source applications</source>
        <translation>显示来源应用</translation>
    </message>
    <message>
        <source>Show the hidden value</source>
        <translation>显示隐藏的内容</translation>
    </message>
    <message>
        <source>Show the next part of the text</source>
        <translation>显示文本的下一部分</translation>
    </message>
    <message>
        <source>Show the selected file in the file manager.</source>
        <translation>在文件管理器中显示所选文件。</translation>
    </message>
    <message>
        <source>Showing the first %1 of %2 characters.</source>
        <translation>正在显示 %2 个字符中的前 %1 个。</translation>
    </message>
    <message>
        <source>Shown as code: the text reads as code rather than Markdown.</source>
        <translation>以代码形式显示：此文本更像代码而非 Markdown。</translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation>随机</translation>
    </message>
    <message>
        <source>Sign in to NodeImage with NodeSeek, then copy your API key from its API panel.</source>
        <translation>使用 NodeSeek 登录 NodeImage，然后从其 API 面板复制你的 API 密钥。</translation>
    </message>
    <message>
        <source>Sign in to an X11 session, or one with XWayland, and start Quillarbor there.</source>
        <translation>请登录 X11 会话或带有 XWayland 的会话，并在其中启动 Quillarbor。</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>跳过此版本</translation>
    </message>
    <message>
        <source>Slate</source>
        <translation>石板灰</translation>
    </message>
    <message>
        <source>Smart Lossless</source>
        <translation>智能无损</translation>
    </message>
    <message>
        <source>Social</source>
        <translation>社交媒体</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>柔和</translation>
    </message>
    <message>
        <source>Soft Chime</source>
        <translation>柔和铃声</translation>
    </message>
    <message>
        <source>Soft Tap</source>
        <translation>轻敲</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>软件更新</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>纯色</translation>
    </message>
    <message>
        <source>Solid Redaction</source>
        <translation>纯色遮盖</translation>
    </message>
    <message>
        <source>Some clients preserve this marker; original references work even when they do not.</source>
        <translation>有些客户端会保留此标记；即使不保留，原图引用也能正常工作。</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>声音</translation>
    </message>
    <message>
        <source>Sound volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>Source Application</source>
        <translation>来源应用</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>空格</translation>
    </message>
    <message>
        <source>Space + Drag</source>
        <translation>空格键 + 拖动</translation>
    </message>
    <message>
        <source>Spotlight</source>
        <translation>聚光灯</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>扩散</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Start Color</source>
        <translation>起始颜色</translation>
    </message>
    <message>
        <source>Step Counter</source>
        <translation>步骤编号</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>存储</translation>
    </message>
    <message>
        <source>Storage Policy</source>
        <translation>存储策略</translation>
    </message>
    <message>
        <source>Storage Usage</source>
        <translation>存储用量</translation>
    </message>
    <message>
        <source>Storage used</source>
        <translation>已用空间</translation>
    </message>
    <message>
        <source>Stored locally</source>
        <translation>存储在本地</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>描边</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>Suggest Background Color</source>
        <translation>建议背景颜色</translation>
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
        <translation>跟随系统</translation>
    </message>
    <message>
        <source>System Language</source>
        <translation>系统语言</translation>
    </message>
    <message>
        <source>System Permissions</source>
        <translation>系统权限</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Tapered Arrow</source>
        <translation>锥形箭头</translation>
    </message>
    <message>
        <source>Technical Details</source>
        <translation>技术细节</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>测试</translation>
    </message>
    <message>
        <source>Test Image</source>
        <translation>测试图片</translation>
    </message>
    <message>
        <source>Test Translation</source>
        <translation>测试翻译</translation>
    </message>
    <message>
        <source>Test upload succeeded</source>
        <translation>测试上传成功</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Text Background</source>
        <translation>文字背景</translation>
    </message>
    <message>
        <source>Text Recognition</source>
        <translation>文字识别</translation>
    </message>
    <message>
        <source>Text Recognition &amp; Translation</source>
        <translation>文字识别与翻译</translation>
    </message>
    <message>
        <source>Text Size</source>
        <translation>文字大小</translation>
    </message>
    <message>
        <source>Text copied to clipboard</source>
        <translation>已将文字复制到剪贴板</translation>
    </message>
    <message>
        <source>Text recognition failed. Try again.</source>
        <translation>文字识别失败。请重试。</translation>
    </message>
    <message>
        <source>Text recognition is not available. Install the Tesseract language data and try again.</source>
        <translation>文字识别不可用。请安装 Tesseract 语言数据后重试。</translation>
    </message>
    <message>
        <source>Text recognition took too long. Try again with this image or select a smaller area.</source>
        <translation>文字识别耗时过长。请用此图片重试，或选择较小的区域。</translation>
    </message>
    <message>
        <source>Text recognition was interrupted. Try again.</source>
        <translation>文字识别已中断。请重试。</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>纹理</translation>
    </message>
    <message>
        <source>That shortcut is already in use.</source>
        <translation>该快捷键已被占用。</translation>
    </message>
    <message>
        <source>That shortcut is assigned to another Quillarbor action.</source>
        <translation>该快捷键已分配给 Quillarbor 的其他操作。</translation>
    </message>
    <message>
        <source>The Quick Panel shortcut could not be registered. Choose another shortcut in Settings.</source>
        <translation>无法注册快速面板快捷键。请在设置中选择其他快捷键。</translation>
    </message>
    <message>
        <source>The Quillarbor pairing request timed out.</source>
        <translation>Quillarbor 配对请求已超时。</translation>
    </message>
    <message>
        <source>The Quillarbor pairing request was denied.</source>
        <translation>Quillarbor 配对请求被拒绝。</translation>
    </message>
    <message>
        <source>The X server&apos;s %@ extension</source>
        <translation>X 服务器的 %@ 扩展</translation>
    </message>
    <message>
        <source>The answer was too large to read.</source>
        <translation>响应过大，无法读取。</translation>
    </message>
    <message>
        <source>The approval could not be saved.</source>
        <translation>无法保存批准结果。</translation>
    </message>
    <message>
        <source>The capture overlay could not take the keyboard. Close the window holding it and try again.</source>
        <translation>截取覆盖层无法获取键盘。请关闭占用键盘的窗口后重试。</translation>
    </message>
    <message>
        <source>The capture was interrupted because a display changed.</source>
        <translation>由于显示器发生变化，截取已中断。</translation>
    </message>
    <message>
        <source>The clipboard does not contain an image.</source>
        <translation>剪贴板中没有图片。</translation>
    </message>
    <message>
        <source>The connection configuration could not be read.</source>
        <translation>无法读取连接配置。</translation>
    </message>
    <message>
        <source>The connection to the translation service broke off. Try again.</source>
        <translation>与翻译服务的连接已中断。请重试。</translation>
    </message>
    <message>
        <source>The denial could not be saved.</source>
        <translation>无法保存拒绝结果。</translation>
    </message>
    <message>
        <source>The disk that holds the history is read-only.</source>
        <translation>存放历史记录的磁盘为只读。</translation>
    </message>
    <message>
        <source>The downloaded update does not match its SHA-256 checksum, so it was not installed.</source>
        <translation>下载的更新与其 SHA-256 校验和不符，因此未安装。</translation>
    </message>
    <message>
        <source>The downloaded update is not the size the update information gives, so it was not installed.</source>
        <translation>下载的更新大小与更新信息不符，因此未安装。</translation>
    </message>
    <message>
        <source>The existing quillarbor registration is not managed by Quillarbor.</source>
        <translation>现有的 quillarbor 注册不受 Quillarbor 管理。</translation>
    </message>
    <message>
        <source>The file couldn’t be saved.</source>
        <translation>无法保存文件。</translation>
    </message>
    <message>
        <source>The full-resolution image is unavailable.</source>
        <translation>完整分辨率的图片不可用。</translation>
    </message>
    <message>
        <source>The global shortcut works while Quillarbor is running, even when another app is active.</source>
        <translation>只要 Quillarbor 正在运行，即使其他应用处于活动状态，全局快捷键也能使用。</translation>
    </message>
    <message>
        <source>The host closed the connection.</source>
        <translation>服务器关闭了连接。</translation>
    </message>
    <message>
        <source>The host did not return a valid image URL. Check your upload history before retrying.</source>
        <translation>图床未返回有效的图片 URL。重试前请检查你的上传记录。</translation>
    </message>
    <message>
        <source>The host name could not be found.</source>
        <translation>找不到服务器名称。</translation>
    </message>
    <message>
        <source>The host refused the connection.</source>
        <translation>服务器拒绝了连接。</translation>
    </message>
    <message>
        <source>The host&apos;s certificate could not be verified.</source>
        <translation>无法验证服务器的证书。</translation>
    </message>
    <message>
        <source>The image could not be read for the upload.</source>
        <translation>无法读取要上传的图片。</translation>
    </message>
    <message>
        <source>The image could not be rendered.</source>
        <translation>无法渲染图片。</translation>
    </message>
    <message>
        <source>The image exceeds the host&apos;s upload limit. Choose compression in Image Hosting settings.</source>
        <translation>图片超出了图床的上传限制。请在图床设置中选择压缩方式。</translation>
    </message>
    <message>
        <source>The image host could not be reached. Check your connection and try again.</source>
        <translation>无法连接到图床。请检查你的网络连接后重试。</translation>
    </message>
    <message>
        <source>The image host did not answer in time. Check your upload history before retrying.</source>
        <translation>图床未及时响应。重试前请检查你的上传记录。</translation>
    </message>
    <message>
        <source>The image host rejected the request. Check your upload history before retrying.</source>
        <translation>图床拒绝了请求。重试前请检查你的上传记录。</translation>
    </message>
    <message>
        <source>The image host&apos;s quota or rate limit was reached. Try again later.</source>
        <translation>已达到图床的配额或频率限制。请稍后重试。</translation>
    </message>
    <message>
        <source>The installed MCP server or prompt hook failed its health check.</source>
        <translation>已安装的 MCP 服务器或提示钩子未通过健康检查。</translation>
    </message>
    <message>
        <source>The item could not be placed on the clipboard.</source>
        <translation>无法将该项目放到剪贴板上。</translation>
    </message>
    <message>
        <source>The limit applies only to active non-favorite history. Recently Deleted, favorites, screenshot projects and the database are separate.</source>
        <translation>此上限仅适用于当前未收藏的历史记录。“最近删除”、收藏、截图项目文件和数据库单独计算。</translation>
    </message>
    <message>
        <source>The operation failed.</source>
        <translation>操作失败。</translation>
    </message>
    <message>
        <source>The original image could not be read.</source>
        <translation>无法读取原图。</translation>
    </message>
    <message>
        <source>The pairing request could not be saved.</source>
        <translation>无法保存配对请求。</translation>
    </message>
    <message>
        <source>The path could not be placed on the clipboard.</source>
        <translation>无法将路径放到剪贴板上。</translation>
    </message>
    <message>
        <source>The preview could not be shown: %1</source>
        <translation>无法显示预览：%1</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>无法启动打印机。</translation>
    </message>
    <message>
        <source>The printer stopped before the last page.</source>
        <translation>打印机在最后一页之前停止了。</translation>
    </message>
    <message>
        <source>The private local folder containing history data.</source>
        <translation>存放历史记录数据的私有本地文件夹。</translation>
    </message>
    <message>
        <source>The prompt event did not arrive in time.</source>
        <translation>提示事件未能及时送达。</translation>
    </message>
    <message>
        <source>The prompt event is too large.</source>
        <translation>提示事件太大。</translation>
    </message>
    <message>
        <source>The prompt&apos;s images could not be identified in time.</source>
        <translation>未能及时识别提示中的图像。</translation>
    </message>
    <message>
        <source>The public image URL must allow viewing without signing in. It is separate from the upload endpoint.</source>
        <translation>公开图片 URL 必须允许无需登录即可查看。它与上传端点是分开的。</translation>
    </message>
    <message>
        <source>The relative path could not be copied.</source>
        <translation>无法复制相对路径。</translation>
    </message>
    <message>
        <source>The repaired MCP server failed its health check.</source>
        <translation>修复后的 MCP 服务器未通过健康检查。</translation>
    </message>
    <message>
        <source>The saved credentials will be removed. Uploaded images will remain on the host.</source>
        <translation>已保存的凭据将被移除。已上传的图片仍会保留在图床上。</translation>
    </message>
    <message>
        <source>The screen image could not be read.</source>
        <translation>无法读取屏幕图像。</translation>
    </message>
    <message>
        <source>The screenshot could not be copied.</source>
        <translation>无法复制截图。</translation>
    </message>
    <message>
        <source>The screenshot could not be rendered.</source>
        <translation>无法渲染截图。</translation>
    </message>
    <message>
        <source>The screenshot could not be shared: %1</source>
        <translation>无法分享截图：%1</translation>
    </message>
    <message>
        <source>The screenshot shortcut is in use. Choose another shortcut in Settings.</source>
        <translation>截图快捷键已被占用。请在设置中选择其他快捷键。</translation>
    </message>
    <message>
        <source>The selected application does not have a desktop-file id.</source>
        <translation>所选应用没有 desktop 文件 ID。</translation>
    </message>
    <message>
        <source>The selected items use different tools.</source>
        <translation>所选项目使用了不同的工具。</translation>
    </message>
    <message>
        <source>The selected shortcut could not be registered.</source>
        <translation>无法注册所选快捷键。</translation>
    </message>
    <message>
        <source>The selected window changed. Return to it and click Start, or scroll manually.</source>
        <translation>所选窗口已改变。请返回该窗口并点击“开始”，或手动滚动。</translation>
    </message>
    <message>
        <source>The text could not be placed on the clipboard.</source>
        <translation>无法将文本放到剪贴板上。</translation>
    </message>
    <message>
        <source>The total number of entries currently in your library.</source>
        <translation>你的资料库中当前的项目总数。</translation>
    </message>
    <message>
        <source>The transfer failed.</source>
        <translation>传输失败。</translation>
    </message>
    <message>
        <source>The translation service could not be reached. Try again.</source>
        <translation>无法连接到翻译服务。请重试。</translation>
    </message>
    <message>
        <source>The translation service did not answer in time. Try again.</source>
        <translation>翻译服务未及时响应。请重试。</translation>
    </message>
    <message>
        <source>The translation service returned no text. Try again.</source>
        <translation>翻译服务未返回任何文本。请重试。</translation>
    </message>
    <message>
        <source>The update archive could not be read: %@</source>
        <translation>无法读取更新压缩包：%@</translation>
    </message>
    <message>
        <source>The update archive holds too many entries.</source>
        <translation>更新压缩包中的条目过多。</translation>
    </message>
    <message>
        <source>The update archive holds version %@ instead of %@.</source>
        <translation>更新压缩包中的版本为 %@，而非 %@。</translation>
    </message>
    <message>
        <source>The update archive is damaged: %@</source>
        <translation>更新压缩包已损坏：%@</translation>
    </message>
    <message>
        <source>The update archive is not a complete Quillarbor release, so it was not installed.</source>
        <translation>更新压缩包不是完整的 Quillarbor 发行版，因此未安装。</translation>
    </message>
    <message>
        <source>The update archive unpacks to too much data.</source>
        <translation>更新压缩包解压后的数据量过大。</translation>
    </message>
    <message>
        <source>The update could not be downloaded: %@</source>
        <translation>无法下载更新：%@</translation>
    </message>
    <message>
        <source>The update could not be installed: %@: %@</source>
        <translation>无法安装更新：%@: %@</translation>
    </message>
    <message>
        <source>The update could not be saved: %@</source>
        <translation>无法保存更新：%@</translation>
    </message>
    <message>
        <source>The update could not be unpacked: %@: %@</source>
        <translation>无法解压更新：%@: %@</translation>
    </message>
    <message>
        <source>The update failed</source>
        <translation>更新失败</translation>
    </message>
    <message>
        <source>The update information could not be read.</source>
        <translation>无法读取更新信息。</translation>
    </message>
    <message>
        <source>The update information is larger than 1 MiB.</source>
        <translation>更新信息大于 1 MiB。</translation>
    </message>
    <message>
        <source>The update information is not signed by Quillarbor&apos;s developers, so it was ignored.</source>
        <translation>更新信息未经 Quillarbor 开发者签名，因此已忽略。</translation>
    </message>
    <message>
        <source>The update information is older than information Quillarbor received before, so it was ignored.</source>
        <translation>更新信息比 Quillarbor 之前收到的信息更旧，因此已忽略。</translation>
    </message>
    <message>
        <source>The update is installed when Quillarbor quits. Relaunch now to start using it.</source>
        <translation>更新将在 Quillarbor 退出时安装。立即重新启动即可开始使用。</translation>
    </message>
    <message>
        <source>The update server answered with status %@.</source>
        <translation>更新服务器返回了状态 %@。</translation>
    </message>
    <message>
        <source>The update server could not be reached: %@</source>
        <translation>无法连接到更新服务器：%@</translation>
    </message>
    <message>
        <source>The update server did not answer over a secure connection (HTTPS), so nothing was downloaded.</source>
        <translation>更新服务器未通过安全连接（HTTPS）响应，因此未下载任何内容。</translation>
    </message>
    <message>
        <source>The update server did not answer within 30 seconds.</source>
        <translation>更新服务器在 30 秒内未响应。</translation>
    </message>
    <message>
        <source>The update server sent a larger file than the update information gives.</source>
        <translation>更新服务器发送的文件大于更新信息中所述的大小。</translation>
    </message>
    <message>
        <source>The update server stopped answering for 30 seconds.</source>
        <translation>更新服务器中途停止响应达 30 秒。</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a file with set-id bits (&quot;%@&quot;).</source>
        <translation>未安装更新：其压缩包中含有设置了 set-id 位的文件（“%@”）。</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a path that leads outside its folder (&quot;%@&quot;).</source>
        <translation>未安装更新：其压缩包中含有指向文件夹外部的路径（“%@”）。</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a path through a file (&quot;%@&quot;).</source>
        <translation>未安装更新：其压缩包中含有经过文件的路径（“%@”）。</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds an entry that is not a plain file or folder (&quot;%@&quot;).</source>
        <translation>未安装更新：其压缩包中含有既非普通文件也非文件夹的条目（“%@”）。</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds the same path twice (&quot;%@&quot;).</source>
        <translation>未安装更新：其压缩包中同一路径出现了两次（“%@”）。</translation>
    </message>
    <message>
        <source>The update&apos;s program is not executable.</source>
        <translation>更新中的程序没有执行权限。</translation>
    </message>
    <message>
        <source>There is nothing to print.</source>
        <translation>没有可打印的内容。</translation>
    </message>
    <message>
        <source>These items will be removed from this library and cannot be restored.</source>
        <translation>这些项目将从此资料库中移除，且无法恢复。</translation>
    </message>
    <message>
        <source>This connection will be able to search saved clipboard text and file paths. Other connections keep their own permissions.</source>
        <translation>此连接将能够搜索已保存的剪贴板文本和文件路径。其他连接保留各自的权限。</translation>
    </message>
    <message>
        <source>This copy of Quillarbor is managed by your system. Update it through your package manager.</source>
        <translation>此 Quillarbor 由你的系统管理。请通过软件包管理器进行更新。</translation>
    </message>
    <message>
        <source>This copy of Quillarbor was not installed from a Quillarbor release folder of your own, so it cannot replace itself. Update it through your package manager.</source>
        <translation>此 Quillarbor 并非从你自己的 Quillarbor 发行版文件夹安装，因此无法自行替换。请通过软件包管理器进行更新。</translation>
    </message>
    <message>
        <source>This document cannot be previewed: the preview engine could not be loaded.</source>
        <translation>无法预览此文档：无法加载预览引擎。</translation>
    </message>
    <message>
        <source>This grants access only to exactly matched images in the current prompt and allows copies into its current workspace. Clipboard history search remains off.</source>
        <translation>此操作仅授予对当前提示词中确切匹配图片的访问权限，并允许将其复制到当前工作区。剪贴板历史记录搜索仍保持关闭。</translation>
    </message>
    <message>
        <source>This image format cannot be uploaded without losing quality or animation. Choose another host or format.</source>
        <translation>上传此图片格式会损失画质或动画。请选择其他图床或格式。</translation>
    </message>
    <message>
        <source>This image format is not supported.</source>
        <translation>不支持此图片格式。</translation>
    </message>
    <message>
        <source>This image is too large. Export a smaller area or separate sections.</source>
        <translation>此图片过大。请导出较小的区域或分段导出。</translation>
    </message>
    <message>
        <source>This image project is invalid or too large.</source>
        <translation>此图片项目文件无效或过大。</translation>
    </message>
    <message>
        <source>This revokes the local credential. Remove the copied Quillarbor configuration from your client separately. Other connections are unaffected.</source>
        <translation>此操作将吊销本地凭据。请另行从客户端中移除已复制的 Quillarbor 配置。其他连接不受影响。</translation>
    </message>
    <message>
        <source>This text could not be rendered, so it is shown as plain text.</source>
        <translation>无法渲染此文本，因此以纯文本显示。</translation>
    </message>
    <message>
        <source>This text is no longer in the history.</source>
        <translation>此文本已不在历史记录中。</translation>
    </message>
    <message>
        <source>Tints</source>
        <translation>浅色调</translation>
    </message>
    <message>
        <source>Toggle Favorite</source>
        <translation>切换收藏</translation>
    </message>
    <message>
        <source>Toggle Inspector</source>
        <translation>切换检查器</translation>
    </message>
    <message>
        <source>Tool keys work on the canvas. Text fields keep normal typing.</source>
        <translation>工具快捷键在画布上生效。文本框中可正常输入。</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>工具栏</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>顶端对齐</translation>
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
        <translation>翻译</translation>
    </message>
    <message>
        <source>Translate Into</source>
        <translation>翻译为</translation>
    </message>
    <message>
        <source>Translating…</source>
        <translation>正在翻译…</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>翻译</translation>
    </message>
    <message>
        <source>Translation Result</source>
        <translation>翻译结果</translation>
    </message>
    <message>
        <source>Translation Service</source>
        <translation>翻译服务</translation>
    </message>
    <message>
        <source>Translation copied to clipboard</source>
        <translation>已将译文复制到剪贴板</translation>
    </message>
    <message>
        <source>Translation failed (%d).</source>
        <translation>翻译失败 (%d)。</translation>
    </message>
    <message>
        <source>Translation failed (%d): %@</source>
        <translation>翻译失败 (%d)：%@</translation>
    </message>
    <message>
        <source>Translation is not available in this version of Quillarbor.</source>
        <translation>此版本的 Quillarbor 不提供翻译功能。</translation>
    </message>
    <message>
        <source>Translucent Quick Panel</source>
        <translation>半透明快速面板</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Try a different word or filter.</source>
        <translation>请尝试其他关键词或筛选条件。</translation>
    </message>
    <message>
        <source>Try another search or filter.</source>
        <translation>请尝试其他搜索内容或筛选条件。</translation>
    </message>
    <message>
        <source>Turn off to capture Quillarbor windows. Capture controls are always excluded.</source>
        <translation>关闭后可截取 Quillarbor 窗口。截取控件始终不会被截入。</translation>
    </message>
    <message>
        <source>Turn on the %@ extension in the X server&apos;s configuration.</source>
        <translation>请在 X 服务器的配置中启用 %@ 扩展。</translation>
    </message>
    <message>
        <source>Turn on “Launch at login” in Quillarbor&apos;s General settings.</source>
        <translation>请在 Quillarbor 的“通用”设置中打开“登录时启动”。</translation>
    </message>
    <message>
        <source>Type shortcut</source>
        <translation>键入快捷键</translation>
    </message>
    <message>
        <source>Type to search. Tab enters results, arrow keys select, Return pastes, and Space previews. Right-click a card for its actions.</source>
        <translation>输入即可搜索。按 Tab 进入结果，方向键选择，Return 粘贴，空格键预览。右键点击卡片可查看其操作。</translation>
    </message>
    <message>
        <source>UU Remote</source>
        <translation>UU 远程</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>不可用</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Undo Section</source>
        <translation>撤销片段</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>取消编组</translation>
    </message>
    <message>
        <source>Universal MCP</source>
        <translation>通用 MCP</translation>
    </message>
    <message>
        <source>Universal MCP · manual invocation</source>
        <translation>通用 MCP · 手动调用</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Unknown App</source>
        <translation>未知应用</translation>
    </message>
    <message>
        <source>Unknown command %@.</source>
        <translation>未知命令 %@。</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>无限制</translation>
    </message>
    <message>
        <source>Unlock Annotation</source>
        <translation>解锁标注</translation>
    </message>
    <message>
        <source>Unlock Pinned Images</source>
        <translation>解锁固定的图片</translation>
    </message>
    <message>
        <source>Unlock position</source>
        <translation>解锁位置</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>有可用更新</translation>
    </message>
    <message>
        <source>Update this connection without pairing again or changing its permissions.</source>
        <translation>更新此连接，无需重新配对，也不会更改其权限。</translation>
    </message>
    <message>
        <source>Updates are not available in this build of Quillarbor.</source>
        <translation>此 Quillarbor 版本不提供更新。</translation>
    </message>
    <message>
        <source>Updates are not available: the update feed address is not HTTPS.</source>
        <translation>无法更新：更新源地址不是 HTTPS。</translation>
    </message>
    <message>
        <source>Updates are not available: this build of Quillarbor carries no update feed address or signing key.</source>
        <translation>无法更新：此 Quillarbor 版本未包含更新源地址或签名密钥。</translation>
    </message>
    <message>
        <source>Updates are not checked while Quillarbor runs in test mode.</source>
        <translation>Quillarbor 在测试模式下运行时不会检查更新。</translation>
    </message>
    <message>
        <source>Updating image…</source>
        <translation>正在更新图片…</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Upload Format</source>
        <translation>上传格式</translation>
    </message>
    <message>
        <source>Upload History</source>
        <translation>上传记录</translation>
    </message>
    <message>
        <source>Upload Image</source>
        <translation>上传图片</translation>
    </message>
    <message>
        <source>Upload Preferences</source>
        <translation>上传选项</translation>
    </message>
    <message>
        <source>Upload access denied. Check your credentials and bucket permissions.</source>
        <translation>上传访问被拒绝。请检查你的凭据和存储桶权限。</translation>
    </message>
    <message>
        <source>Upload complete</source>
        <translation>上传完成</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>上传失败</translation>
    </message>
    <message>
        <source>Upload interrupted. Check your upload history before retrying.</source>
        <translation>上传已中断。重试前请检查你的上传记录。</translation>
    </message>
    <message>
        <source>Upload selected images directly to your own image hosting account.</source>
        <translation>将所选图片直接上传到你自己的图床账户。</translation>
    </message>
    <message>
        <source>Upload to</source>
        <translation>上传到</translation>
    </message>
    <message>
        <source>Upload to Image Host</source>
        <translation>上传到图床</translation>
    </message>
    <message>
        <source>Upload to Image Host…</source>
        <translation>上传到图床…</translation>
    </message>
    <message>
        <source>Uploaded images will remain on the host.</source>
        <translation>已上传的图片仍会保留在图床上。</translation>
    </message>
    <message>
        <source>Uploaded, but the public image URL could not be verified. Check the public domain and access settings.</source>
        <translation>已上传，但无法验证公开图片 URL。请检查公开域名和访问设置。</translation>
    </message>
    <message>
        <source>Uploaded; check image link</source>
        <translation>已上传；请检查图片链接</translation>
    </message>
    <message>
        <source>Uploading…</source>
        <translation>正在上传…</translation>
    </message>
    <message>
        <source>Uploads a small sample image to your host. It remains there until you delete it on the host&apos;s website.</source>
        <translation>向你的图床上传一张小型示例图片。该图片会一直保留，直到你在图床网站上将其删除。</translation>
    </message>
    <message>
        <source>Usage against the current non-favorite storage limit.</source>
        <translation>相对于当前未收藏项目存储上限的用量。</translation>
    </message>
    <message>
        <source>Usage: %@</source>
        <translation>用法：%@</translation>
    </message>
    <message>
        <source>Use 0 for free sizing. Release the mouse to capture; Escape cancels.</source>
        <translation>设为 0 表示不限尺寸。松开鼠标即可截取；按 Esc 取消。</translation>
    </message>
    <message>
        <source>Use Copy Original Image Reference on an image, then paste into your agent. It reads only those exact originals. Full clipboard history is a separate permission.</source>
        <translation>对图片使用“复制原图引用”，然后粘贴到你的智能体中。它只会读取这些确切的原图。完整的剪贴板历史记录是一项单独的权限。</translation>
    </message>
    <message>
        <source>Use PNG</source>
        <translation>使用 PNG</translation>
    </message>
    <message>
        <source>Use Workspace</source>
        <translation>使用此工作区</translation>
    </message>
    <message>
        <source>Use compact history rows</source>
        <translation>使用紧凑的历史记录行</translation>
    </message>
    <message>
        <source>Use the system appearance or keep Quillarbor light or dark.</source>
        <translation>跟随系统外观，或让 Quillarbor 始终保持浅色或深色。</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>使用次数</translation>
    </message>
    <message>
        <source>Used for automatic paste and automatic scrolling. Manual copying and scrolling remain available.</source>
        <translation>用于自动粘贴和自动滚动。手动复制和滚动仍然可用。</translation>
    </message>
    <message>
        <source>Used for screenshots and screen text recognition. Images are processed on this computer.</source>
        <translation>用于截图和屏幕文字识别。图片在此电脑上处理。</translation>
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
        <translation>鲜艳</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>查看原图</translation>
    </message>
    <message>
        <source>View update %@</source>
        <translation>查看更新 %@</translation>
    </message>
    <message>
        <source>Violet Glow</source>
        <translation>紫罗兰光晕</translation>
    </message>
    <message>
        <source>Waiting for a stable overlap. Scroll slowly or pause animations.</source>
        <translation>正在等待稳定的重叠区域。请缓慢滚动或暂停动画。</translation>
    </message>
    <message>
        <source>Wallpaper</source>
        <translation>壁纸</translation>
    </message>
    <message>
        <source>Warm Paper</source>
        <translation>暖纸</translation>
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
        <translation>WebP 压缩</translation>
    </message>
    <message>
        <source>When hidden, use the tray icon or shortcut. Open image editors temporarily keep Quillarbor in the task bar and the window switcher.</source>
        <translation>隐藏时，请使用托盘图标或快捷键。打开的图片编辑器会暂时让 Quillarbor 保留在任务栏和窗口切换器中。</translation>
    </message>
    <message>
        <source>When off, a new screenshot or image opens in place of the editor already on screen. Earlier images stay in Recent Images.</source>
        <translation>关闭时，新的截图或图片会在屏幕上已有的编辑器中打开并替换原内容。之前的图片会保留在“最近的图片”中。</translation>
    </message>
    <message>
        <source>Where matched source files are copied for connected agents.</source>
        <translation>为已连接的智能体复制匹配源文件的位置。</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Window Outline</source>
        <translation>窗口轮廓</translation>
    </message>
    <message>
        <source>Window Shadow</source>
        <translation>窗口阴影</translation>
    </message>
    <message>
        <source>Wood Tap</source>
        <translation>木质敲击</translation>
    </message>
    <message>
        <source>Workspace</source>
        <translation>工作区</translation>
    </message>
    <message>
        <source>Workspace updated</source>
        <translation>已更新工作区</translation>
    </message>
    <message>
        <source>X Post</source>
        <translation>X 帖子</translation>
    </message>
    <message>
        <source>YouTube Thumbnail</source>
        <translation>YouTube 缩略图</translation>
    </message>
    <message>
        <source>Your open screenshots were kept. Save them, then quit again.</source>
        <translation>已保留你打开的截图。请先保存，然后再次退出。</translation>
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
        <translation>放大画布</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Zoom Out Canvas</source>
        <translation>缩小画布</translation>
    </message>
    <message numerus="yes">
        <source>and %lld more</source>
        <translation>
            <numerusform>还有 %lld 项</numerusform>
        </translation>
    </message>
    <message>
        <source>byte</source>
        <translation>字节</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>字节</translation>
    </message>
    <message>
        <source>check the agent&apos;s connection (%@ for one JSON line);</source>
        <translation>检查智能体的连接（%@ 输出一行 JSON）；</translation>
    </message>
    <message>
        <source>exits with status 1 when a part is unavailable</source>
        <translation>有部分不可用时以状态 1 退出</translation>
    </message>
    <message>
        <source>it holds no picture this application reads</source>
        <translation>其中没有此应用可读取的图片</translation>
    </message>
    <message>
        <source>pair the agent with Quillarbor and install its integration</source>
        <translation>将智能体与 Quillarbor 配对并安装其集成</translation>
    </message>
    <message>
        <source>pointer and selections</source>
        <translation>指针与选区</translation>
    </message>
    <message>
        <source>px</source>
        <translation>像素</translation>
    </message>
    <message>
        <source>quillarborctl did not finish in time.</source>
        <translation>quillarborctl 未能及时完成。</translation>
    </message>
    <message>
        <source>quillarborctl must run from the Quillarbor app bundle.</source>
        <translation>quillarborctl 必须从 Quillarbor 的安装目录中运行。</translation>
    </message>
    <message>
        <source>reinstall the agent&apos;s integration for the helpers beside this program</source>
        <translation>为此程序旁的辅助程序重新安装智能体的集成</translation>
    </message>
    <message>
        <source>remove the agent&apos;s integration</source>
        <translation>移除智能体的集成</translation>
    </message>
    <message>
        <source>screen layout</source>
        <translation>屏幕布局</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>显示此文本</translation>
    </message>
    <message>
        <source>synthetic keys</source>
        <translation>模拟按键</translation>
    </message>
    <message>
        <source>the archive reader</source>
        <translation>压缩包读取器</translation>
    </message>
    <message>
        <source>the file is missing or not a regular file</source>
        <translation>文件不存在或不是普通文件</translation>
    </message>
    <message>
        <source>the image reader is not installed</source>
        <translation>未安装图片读取器</translation>
    </message>
    <message>
        <source>the same as %@</source>
        <translation>与 %@ 相同</translation>
    </message>
    <message>
        <source>window images</source>
        <translation>窗口图像</translation>
    </message>
    <message>
        <source>© Wynmora. Quillarbor keeps your history on this computer.</source>
        <translation>© Wynmora。Quillarbor 将你的历史记录保存在此电脑上。</translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
</context>
</TS>
