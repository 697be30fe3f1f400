<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>Quillarbor</name>
    <message>
        <source>&quot;%@&quot; did not finish within %@ seconds and was stopped.</source>
        <translation>「%@」が %@ 秒以内に終わらなかったため停止しました。</translation>
    </message>
    <message>
        <source>&quot;%@&quot; failed with exit status %@.</source>
        <translation>「%@」が終了ステータス %@ で失敗しました。</translation>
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
        <translation>%@ 再試行する前にアップロード履歴を確認してください。</translation>
    </message>
    <message>
        <source>%@ Rollback also failed: %@</source>
        <translation>%@ ロールバックにも失敗しました: %@</translation>
    </message>
    <message>
        <source>%@ Rollback failed: %@</source>
        <translation>%@ ロールバックに失敗しました: %@</translation>
    </message>
    <message>
        <source>%@ also holds %@</source>
        <translation>%@ には %@ も含まれています</translation>
    </message>
    <message>
        <source>%@ has no %@</source>
        <translation>%@ に %@ がありません</translation>
    </message>
    <message>
        <source>%@ is not a JSON object.</source>
        <translation>%@ は JSON オブジェクトではありません。</translation>
    </message>
    <message>
        <source>%@ is not a folder of yours</source>
        <translation>%@ はあなたが所有するフォルダーではありません</translation>
    </message>
    <message>
        <source>%@ is not a folder of yours alone</source>
        <translation>%@ はあなただけが書き込めるフォルダーではありません</translation>
    </message>
    <message>
        <source>%@ is not a plain file or folder</source>
        <translation>%@ は通常のファイルでもフォルダーでもありません</translation>
    </message>
    <message>
        <source>%@ is not connected to Quillarbor. Start the connection from Quillarbor&apos;s agent settings.</source>
        <translation>%@ は Quillarbor に接続されていません。Quillarbor のエージェント設定から接続を開始してください。</translation>
    </message>
    <message>
        <source>%@ is not inside a release folder</source>
        <translation>%@ はリリースフォルダー内にありません</translation>
    </message>
    <message>
        <source>%@ is not part of the release</source>
        <translation>%@ はリリースに含まれていません</translation>
    </message>
    <message>
        <source>%@ is not valid JSON: %@</source>
        <translation>%@ は有効な JSON ではありません: %@</translation>
    </message>
    <message>
        <source>%@ is not valid JSON: the top level is neither an object nor an array.</source>
        <translation>%@ は有効な JSON ではありません: 最上位がオブジェクトでも配列でもありません。</translation>
    </message>
    <message>
        <source>%@ is not valid TOML: %@ (line %@, column %@).</source>
        <translation>%@ は有効な TOML ではありません: %@（%@ 行目、%@ 列目）。</translation>
    </message>
    <message>
        <source>%@ is not yours alone</source>
        <translation>%@ はあなただけが書き込めるものではありません</translation>
    </message>
    <message>
        <source>%@ is required.</source>
        <translation>%@ が必要です。</translation>
    </message>
    <message>
        <source>%@ options</source>
        <translation>%@のオプション</translation>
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
            <numerusform>%lld 個のファイル</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld items</source>
        <translation>
            <numerusform>%lld 項目</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld minutes</source>
        <translation>
            <numerusform>%lld 分</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld px</source>
        <translation>
            <numerusform>%lld px</numerusform>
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
            <numerusform>%lld 項目を選択中</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld times</source>
        <translation>
            <numerusform>%lld 回</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld × %lld px</source>
        <translation>
            <numerusform>%lld × %lld px</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%llds</source>
        <translation>
            <numerusform>%lld秒</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>1 GiB</source>
        <translation>1 GiB</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1日</translation>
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
        <translation>30日</translation>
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
        <translation>7日</translation>
    </message>
    <message>
        <source>90 days</source>
        <translation>90日</translation>
    </message>
    <message>
        <source>A built-in preset cannot be deleted.</source>
        <translation>組み込みのプリセットは削除できません。</translation>
    </message>
    <message>
        <source>A collapsed Recent Screenshots bar leaves the corner after a few idle seconds, so it never covers other apps&apos; buttons. Point at the edge handle to open it, or drag the handle along either screen edge.</source>
        <translation>しまわれた「最近のスクリーンショット」バーは、操作がないまま数秒たつと隅から退くため、他のアプリのボタンを覆いません。端のハンドルにポインターを合わせると開き、ハンドルは画面の左右どちらの端に沿ってもドラッグできます。</translation>
    </message>
    <message>
        <source>A credential could not be created. Try again.</source>
        <translation>認証情報を作成できませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>A new version of Quillarbor is available!</source>
        <translation>Quillarbor の新しいバージョンが利用可能です！</translation>
    </message>
    <message>
        <source>A private, native clipboard library that keeps the original source within reach.</source>
        <translation>元のソースをいつでも手元に置いておける、プライベートなネイティブのクリップボードライブラリ。</translation>
    </message>
    <message>
        <source>API Base URL</source>
        <translation>API ベース URL</translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>API キー</translation>
    </message>
    <message>
        <source>About</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Accent Color</source>
        <translation>アクセントカラー</translation>
    </message>
    <message>
        <source>Access Key ID</source>
        <translation>アクセスキー ID</translation>
    </message>
    <message>
        <source>Accessibility Permission</source>
        <translation>アクセシビリティの権限</translation>
    </message>
    <message>
        <source>Account ID</source>
        <translation>アカウント ID</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>アクション</translation>
    </message>
    <message>
        <source>Active non-favorite history, with shared files counted once.</source>
        <translation>お気に入り以外の有効な履歴。共有ファイルは1回だけ数えます。</translation>
    </message>
    <message>
        <source>Active tool</source>
        <translation>使用中のツール</translation>
    </message>
    <message>
        <source>Actual Pixels</source>
        <translation>実際のピクセル</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>実際のサイズ</translation>
    </message>
    <message>
        <source>Add Another Agent</source>
        <translation>別のエージェントを追加</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>アプリケーションを追加</translation>
    </message>
    <message>
        <source>Add Connection</source>
        <translation>接続を追加</translation>
    </message>
    <message>
        <source>Add Image Host…</source>
        <translation>画像ホストを追加…</translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation>画像を追加</translation>
    </message>
    <message>
        <source>Add Image…</source>
        <translation>画像を追加…</translation>
    </message>
    <message>
        <source>Add Selected to Favorites</source>
        <translation>選択項目をお気に入りに追加</translation>
    </message>
    <message>
        <source>Add an application to keep its clipboard changes out of history.</source>
        <translation>アプリケーションを追加すると、そのクリップボードの変更は履歴に残りません。</translation>
    </message>
    <message>
        <source>Add another application</source>
        <translation>別のアプリケーションを追加</translation>
    </message>
    <message>
        <source>Add or remove selected items from Favorites.</source>
        <translation>選択項目をお気に入りに追加、またはお気に入りから削除します。</translation>
    </message>
    <message>
        <source>Add source metadata to image attachments</source>
        <translation>画像の添付ファイルにソースのメタデータを追加</translation>
    </message>
    <message>
        <source>Add this configuration to your local MCP client.</source>
        <translation>この構成をローカルの MCP クライアントに追加してください。</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>お気に入りに追加</translation>
    </message>
    <message>
        <source>Add to canvas</source>
        <translation>キャンバスに追加</translation>
    </message>
    <message>
        <source>Advanced Connection Guide</source>
        <translation>詳細な接続ガイド</translation>
    </message>
    <message>
        <source>After Capture</source>
        <translation>キャプチャ後</translation>
    </message>
    <message>
        <source>After Collapsing</source>
        <translation>しまった後</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>エージェント</translation>
    </message>
    <message>
        <source>Agent Connections</source>
        <translation>エージェント接続</translation>
    </message>
    <message>
        <source>Agent configuration failed: %@</source>
        <translation>エージェントの設定に失敗しました: %@</translation>
    </message>
    <message>
        <source>Agent identity is required.</source>
        <translation>エージェントの識別情報が必要です。</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>エージェント</translation>
    </message>
    <message>
        <source>Agents: %@ (the default), %@, %@, or %@.</source>
        <translation>エージェント: %@（デフォルト）、%@、%@、または %@。</translation>
    </message>
    <message>
        <source>Align &amp; Distribute</source>
        <translation>整列と均等配置</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>All Applications</source>
        <translation>すべてのアプリケーション</translation>
    </message>
    <message>
        <source>All Items</source>
        <translation>すべての項目</translation>
    </message>
    <message>
        <source>All Workspaces</source>
        <translation>すべてのデスクトップ</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>すべてのファイル</translation>
    </message>
    <message>
        <source>Allow %@ to connect?</source>
        <translation>「%@」からの接続を許可しますか？</translation>
    </message>
    <message>
        <source>Allow Accessibility, then click Start. You can also turn off Auto Scroll and scroll manually.</source>
        <translation>アクセシビリティを許可してから「開始」をクリックしてください。自動スクロールをオフにして手動でスクロールすることもできます。</translation>
    </message>
    <message>
        <source>Allow Connection</source>
        <translation>接続を許可</translation>
    </message>
    <message>
        <source>Allow History Access</source>
        <translation>履歴へのアクセスを許可</translation>
    </message>
    <message>
        <source>Allow Quillarbor to launch when you sign in to this computer.</source>
        <translation>このコンピューターにサインインしたときに Quillarbor を起動できるようにします。</translation>
    </message>
    <message>
        <source>Allow Screen Recording in System Settings to take screenshots.</source>
        <translation>スクリーンショットを撮るには、システム設定で画面収録を許可してください。</translation>
    </message>
    <message>
        <source>Allow access only to exact images shared by an attachment or original reference.</source>
        <translation>添付ファイルまたは元画像の参照で共有された画像そのものにだけアクセスを許可します。</translation>
    </message>
    <message>
        <source>Allow access to complete clipboard history?</source>
        <translation>クリップボード履歴全体へのアクセスを許可しますか？</translation>
    </message>
    <message>
        <source>Allow the agent to search clipboard text, metadata, and file paths.</source>
        <translation>エージェントがクリップボードのテキスト、メタデータ、ファイルパスを検索できるようにします。</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Amber Glow</source>
        <translation>アンバーグロー</translation>
    </message>
    <message>
        <source>An X11 display</source>
        <translation>X11 ディスプレイ</translation>
    </message>
    <message>
        <source>An autostart entry for Quillarbor</source>
        <translation>Quillarbor の自動起動エントリー</translation>
    </message>
    <message>
        <source>An unmanaged Cursor rule named quillarbor-origin-link.mdc already exists.</source>
        <translation>管理対象外の Cursor ルール quillarbor-origin-link.mdc がすでに存在します。</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists in Claude Code.</source>
        <translation>Claude Code に管理対象外の MCP サーバー quillarbor がすでに存在します。</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists in Cursor.</source>
        <translation>Cursor に管理対象外の MCP サーバー quillarbor がすでに存在します。</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists.</source>
        <translation>管理対象外の MCP サーバー quillarbor がすでに存在します。</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Animate tray icon when a copy is saved</source>
        <translation>コピーが保存されたらトレイアイコンをアニメーション表示</translation>
    </message>
    <message>
        <source>Annotation color</source>
        <translation>注釈の色</translation>
    </message>
    <message>
        <source>Any local MCP client can use a custom connection. Exported settings do not prove that a client is connected.</source>
        <translation>カスタム接続はどのローカル MCP クライアントでも使用できます。設定をエクスポートしても、クライアントが接続されたことにはなりません。</translation>
    </message>
    <message>
        <source>App Store</source>
        <translation>App Store</translation>
    </message>
    <message>
        <source>App language</source>
        <translation>アプリの言語</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外観</translation>
    </message>
    <message>
        <source>Application Could Not Be Excluded</source>
        <translation>アプリケーションを除外できませんでした</translation>
    </message>
    <message>
        <source>Apply After Capture</source>
        <translation>キャプチャ後に適用</translation>
    </message>
    <message>
        <source>Apply Redactions</source>
        <translation>墨消しを適用</translation>
    </message>
    <message>
        <source>Apricot</source>
        <translation>アプリコット</translation>
    </message>
    <message>
        <source>Area Selection</source>
        <translation>範囲選択</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>重なり順</translation>
    </message>
    <message>
        <source>Arrange Images</source>
        <translation>画像を並べる</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>矢印</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>縦横比</translation>
    </message>
    <message>
        <source>Attach a private source marker when supported by the destination app.</source>
        <translation>ペースト先のアプリが対応している場合は、非公開のソースマーカーを付けます。</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation>オーロラ</translation>
    </message>
    <message>
        <source>Authorized</source>
        <translation>許可済み</translation>
    </message>
    <message>
        <source>Auto Scroll</source>
        <translation>自動スクロール</translation>
    </message>
    <message>
        <source>Auto-hide Previews</source>
        <translation>プレビューを自動的に隠す</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Automatic Scrolling</source>
        <translation>自動スクロール</translation>
    </message>
    <message>
        <source>Automatic scrolling paused. Click Start to continue.</source>
        <translation>自動スクロールを一時停止しました。続けるには「開始」をクリックしてください。</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>アップデートを自動的に確認</translation>
    </message>
    <message>
        <source>Automatically download and install updates</source>
        <translation>アップデートを自動的にダウンロードしてインストール</translation>
    </message>
    <message>
        <source>Automatically ignore clipboard changes from recognized password managers.</source>
        <translation>認識されたパスワードマネージャーからのクリップボードの変更を自動的に無視します。</translation>
    </message>
    <message>
        <source>Automatically preview large images</source>
        <translation>大きな画像を自動的にプレビュー</translation>
    </message>
    <message>
        <source>Awaiting Approval</source>
        <translation>承認待ち</translation>
    </message>
    <message>
        <source>Back to Quillarbor</source>
        <translation>Quillarbor に戻る</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Background Corners</source>
        <translation>背景の角</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Balance Spacing</source>
        <translation>余白を均等にする</translation>
    </message>
    <message>
        <source>Balancing content…</source>
        <translation>内容の配置を調整しています…</translation>
    </message>
    <message>
        <source>Base Color</source>
        <translation>ベースカラー</translation>
    </message>
    <message>
        <source>Berry</source>
        <translation>ベリー</translation>
    </message>
    <message>
        <source>Bit-exact representation</source>
        <translation>ビット単位で同一</translation>
    </message>
    <message>
        <source>Blueprint</source>
        <translation>ブループリント</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>ぼかし</translation>
    </message>
    <message>
        <source>Blur Strength</source>
        <translation>ぼかしの強さ</translation>
    </message>
    <message>
        <source>Blush</source>
        <translation>ブラッシュ</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>枠線</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>Bring Forward</source>
        <translation>前面へ移動</translation>
    </message>
    <message>
        <source>Bucket</source>
        <translation>バケット</translation>
    </message>
    <message>
        <source>By default, screenshots show a preview, save to history and copy to the clipboard.</source>
        <translation>デフォルトでは、スクリーンショットはプレビューを表示し、履歴に保存し、クリップボードにコピーします。</translation>
    </message>
    <message>
        <source>Calculating…</source>
        <translation>計算しています…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Cancel Upload</source>
        <translation>アップロードをキャンセル</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>キャンセルしました</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>キャンバス</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>キャプチャ</translation>
    </message>
    <message>
        <source>Capture Active Window</source>
        <translation>アクティブなウィンドウをキャプチャ</translation>
    </message>
    <message>
        <source>Capture All Displays</source>
        <translation>すべてのディスプレイをキャプチャ</translation>
    </message>
    <message>
        <source>Capture Area…</source>
        <translation>範囲をキャプチャ…</translation>
    </message>
    <message>
        <source>Capture Delay</source>
        <translation>キャプチャの遅延</translation>
    </message>
    <message>
        <source>Capture Previous Area</source>
        <translation>前回の範囲をキャプチャ</translation>
    </message>
    <message>
        <source>Capture Screen…</source>
        <translation>画面をキャプチャ…</translation>
    </message>
    <message>
        <source>Capture Window…</source>
        <translation>ウィンドウをキャプチャ…</translation>
    </message>
    <message>
        <source>Capture and edit images from any application.</source>
        <translation>どのアプリケーションからでも画像をキャプチャして編集します。</translation>
    </message>
    <message numerus="yes">
        <source>Capture in %lld…</source>
        <translation>
            <numerusform>%lld 秒後にキャプチャ…</numerusform>
        </translation>
    </message>
    <message>
        <source>Capture was interrupted. Please try again.</source>
        <translation>キャプチャが中断されました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Captured. Continue scrolling or finish.</source>
        <translation>キャプチャしました。スクロールを続けるか、完了してください。</translation>
    </message>
    <message>
        <source>Card Context Menu</source>
        <translation>カードのコンテキストメニュー</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>カテゴリー</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>Changes apply immediately throughout Quillarbor.</source>
        <translation>変更は Quillarbor 全体にすぐに反映されます。</translation>
    </message>
    <message>
        <source>Changes apply to the selected annotations.</source>
        <translation>変更は選択した注釈に適用されます。</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>チャコール</translation>
    </message>
    <message>
        <source>Check daily and let you choose when to install a new version.</source>
        <translation>毎日確認し、新しいバージョンをインストールするタイミングを選べるようにします。</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>アップデートを確認</translation>
    </message>
    <message>
        <source>Check the app, MCP service, and the client&apos;s actual connection.</source>
        <translation>アプリ、MCP サービス、クライアントの実際の接続を確認します。</translation>
    </message>
    <message>
        <source>Check the endpoint, bucket, region and public image URL. HTTPS is required.</source>
        <translation>エンドポイント、バケット、リージョン、公開画像 URL を確認してください。HTTPS が必要です。</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>アップデートを確認しています…</translation>
    </message>
    <message>
        <source>Checking image link…</source>
        <translation>画像のリンクを確認しています…</translation>
    </message>
    <message>
        <source>Choose Workspace</source>
        <translation>ワークスペースを選択</translation>
    </message>
    <message>
        <source>Choose an application installed on this computer.</source>
        <translation>このコンピューターにインストールされているアプリケーションを選択してください。</translation>
    </message>
    <message>
        <source>Choose the agent workspace</source>
        <translation>エージェントのワークスペースを選択</translation>
    </message>
    <message>
        <source>Choose the frame and fill around the image.</source>
        <translation>画像の周りのフレームと塗りつぶしを選択します。</translation>
    </message>
    <message>
        <source>Choose your client, not your model.</source>
        <translation>選ぶのはモデルではなく、クライアントです。</translation>
    </message>
    <message>
        <source>Citrus</source>
        <translation>シトラス</translation>
    </message>
    <message>
        <source>Classic Arrow</source>
        <translation>クラシック矢印</translation>
    </message>
    <message>
        <source>Clay</source>
        <translation>クレイ</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>Clear Local Upload History?</source>
        <translation>ローカルのアップロード履歴を消去しますか？</translation>
    </message>
    <message>
        <source>Clear Local Upload History…</source>
        <translation>ローカルのアップロード履歴を消去…</translation>
    </message>
    <message>
        <source>Clear Non-Favorites</source>
        <translation>お気に入り以外を消去</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>選択を解除</translation>
    </message>
    <message>
        <source>Clear non-favorites</source>
        <translation>お気に入り以外を消去</translation>
    </message>
    <message>
        <source>Clearing local history does not delete images from the host. Manage remote images on the host&apos;s website.</source>
        <translation>ローカルの履歴を消去しても、ホストから画像は削除されません。リモートの画像はホストのウェブサイトで管理してください。</translation>
    </message>
    <message>
        <source>Click Start to capture automatically.</source>
        <translation>「開始」をクリックすると自動的にキャプチャします。</translation>
    </message>
    <message>
        <source>Click a preview, then press Space to view it larger. Drag to other apps or swipe toward the screen edge to dismiss.</source>
        <translation>プレビューをクリックしてから Space キーを押すと大きく表示します。他のアプリにドラッグするか、画面の端に向かってスワイプすると閉じます。</translation>
    </message>
    <message>
        <source>Click a text block or drag over text · Esc cancels</source>
        <translation>テキストのまとまりをクリックするか、テキストの上をドラッグ · Esc でキャンセル</translation>
    </message>
    <message>
        <source>Click to add text</source>
        <translation>クリックしてテキストを追加</translation>
    </message>
    <message>
        <source>Click to recognize this text</source>
        <translation>クリックしてこのテキストを認識</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>クライアント</translation>
    </message>
    <message>
        <source>Client credential is invalid.</source>
        <translation>クライアントの認証情報が無効です。</translation>
    </message>
    <message>
        <source>Client credential is malformed.</source>
        <translation>クライアントの認証情報の形式が正しくありません。</translation>
    </message>
    <message>
        <source>Client identity does not match the managed registration.</source>
        <translation>クライアントの識別情報が管理対象の登録と一致しません。</translation>
    </message>
    <message>
        <source>Clipboard History Is Empty</source>
        <translation>クリップボード履歴は空です</translation>
    </message>
    <message>
        <source>Clipboard active</source>
        <translation>クリップボード記録中</translation>
    </message>
    <message>
        <source>Clipboard paused</source>
        <translation>クリップボード一時停止中</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Close All Previews</source>
        <translation>すべてのプレビューを閉じる</translation>
    </message>
    <message>
        <source>Close Pinned Images</source>
        <translation>固定した画像を閉じる</translation>
    </message>
    <message>
        <source>Close background</source>
        <translation>背景を閉じる</translation>
    </message>
    <message>
        <source>Close pinned image</source>
        <translation>固定した画像を閉じる</translation>
    </message>
    <message>
        <source>Close preview</source>
        <translation>プレビューを閉じる</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>クラウド</translation>
    </message>
    <message>
        <source>Cloud Glow</source>
        <translation>クラウドグロー</translation>
    </message>
    <message>
        <source>Collapse Recent Screenshots</source>
        <translation>最近のスクリーンショットをしまう</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation>折りたたみ</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>コレクション</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Combine Ctrl, Alt, or Super with another key, or use a function key such as F3.</source>
        <translation>Ctrl、Alt、Super を別のキーと組み合わせるか、F3 などのファンクションキーを使用してください。</translation>
    </message>
    <message>
        <source>Combine Images…</source>
        <translation>画像を結合…</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>コマンド:</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Confetti</source>
        <translation>紙吹雪</translation>
    </message>
    <message>
        <source>Configuration copied</source>
        <translation>構成をコピーしました</translation>
    </message>
    <message>
        <source>Configuration copied. Add it to your MCP client to complete setup.</source>
        <translation>構成をコピーしました。MCP クライアントに追加すると設定が完了します。</translation>
    </message>
    <message>
        <source>Configured</source>
        <translation>構成済み</translation>
    </message>
    <message>
        <source>Connect your first local agent with a preset or standard MCP.</source>
        <translation>プリセットまたは標準の MCP で、最初のローカルエージェントを接続しましょう。</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>Connected. Original references are ready, and permission changes apply on the next tool call.</source>
        <translation>接続しました。元画像の参照を使用できます。権限の変更は次のツール呼び出しから適用されます。</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>接続しています…</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Connection Method</source>
        <translation>接続方法</translation>
    </message>
    <message>
        <source>Connection name</source>
        <translation>接続名</translation>
    </message>
    <message>
        <source>Connection updated. Reload the Quillarbor MCP server in your client if needed.</source>
        <translation>接続を更新しました。必要に応じて、クライアントで Quillarbor MCP サーバーを再読み込みしてください。</translation>
    </message>
    <message>
        <source>Connects, checks and removes the Quillarbor integration of an agent client.</source>
        <translation>エージェントクライアントの Quillarbor 連携を接続、確認、削除します。</translation>
    </message>
    <message>
        <source>Converted</source>
        <translation>変換済み</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>コピーしました</translation>
    </message>
    <message numerus="yes">
        <source>Copied %lld items</source>
        <translation>
            <numerusform>%lld 項目をコピーしました</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copied %lld items as plain text</source>
        <translation>
            <numerusform>%lld 項目をプレーンテキストとしてコピーしました</numerusform>
        </translation>
    </message>
    <message>
        <source>Copied as plain text</source>
        <translation>プレーンテキストとしてコピーしました</translation>
    </message>
    <message>
        <source>Copied to workspace</source>
        <translation>ワークスペースにコピーしました</translation>
    </message>
    <message>
        <source>Copied. Allow Accessibility, then use Ctrl+V.</source>
        <translation>コピーしました。アクセシビリティを許可してから Ctrl+V を使用してください。</translation>
    </message>
    <message>
        <source>Copied. Focus the destination and press Ctrl+V to paste.</source>
        <translation>コピーしました。ペースト先にフォーカスを移して Ctrl+V を押すとペーストできます。</translation>
    </message>
    <message>
        <source>Copied. Press Ctrl+V to paste.</source>
        <translation>コピーしました。Ctrl+V を押すとペーストできます。</translation>
    </message>
    <message>
        <source>Copies are not being recorded</source>
        <translation>コピーは記録されていません</translation>
    </message>
    <message>
        <source>Copies from applications added here are ignored.</source>
        <translation>ここに追加したアプリケーションからのコピーは無視されます。</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Copy Automatically</source>
        <translation>自動的にコピー</translation>
    </message>
    <message>
        <source>Copy Configuration</source>
        <translation>構成をコピー</translation>
    </message>
    <message>
        <source>Copy Current Image Reference</source>
        <translation>現在の画像の参照をコピー</translation>
    </message>
    <message>
        <source>Copy Feedback</source>
        <translation>コピーのフィードバック</translation>
    </message>
    <message>
        <source>Copy Image</source>
        <translation>画像をコピー</translation>
    </message>
    <message>
        <source>Copy Image File</source>
        <translation>画像ファイルをコピー</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>リンクをコピー</translation>
    </message>
    <message>
        <source>Copy Original</source>
        <translation>元の項目をコピー</translation>
    </message>
    <message>
        <source>Copy Original Image Reference</source>
        <translation>元画像の参照をコピー</translation>
    </message>
    <message>
        <source>Copy Original Path</source>
        <translation>元のパスをコピー</translation>
    </message>
    <message>
        <source>Copy Selected</source>
        <translation>選択項目をコピー</translation>
    </message>
    <message>
        <source>Copy Setup Prompt</source>
        <translation>セットアップ用プロンプトをコピー</translation>
    </message>
    <message>
        <source>Copy Text</source>
        <translation>テキストをコピー</translation>
    </message>
    <message>
        <source>Copy Translation</source>
        <translation>翻訳をコピー</translation>
    </message>
    <message>
        <source>Copy Translation Automatically</source>
        <translation>翻訳を自動的にコピー</translation>
    </message>
    <message>
        <source>Copy Without Pasting</source>
        <translation>ペーストせずにコピー</translation>
    </message>
    <message>
        <source>Copy a setup prompt for a supported installer. Existing configuration is preserved and Quillarbor asks for local approval before connecting.</source>
        <translation>対応しているインストーラー用のセットアッププロンプトをコピーします。既存の構成はそのまま残り、Quillarbor は接続前にこのコンピューターでの承認を求めます。</translation>
    </message>
    <message>
        <source>Copy as Plain Text</source>
        <translation>プレーンテキストとしてコピー</translation>
    </message>
    <message>
        <source>Copy matched images into the current workspace</source>
        <translation>一致した画像を現在のワークスペースにコピー</translation>
    </message>
    <message>
        <source>Copy selected items</source>
        <translation>選択項目をコピー</translation>
    </message>
    <message>
        <source>Copy selected items without pasting them.</source>
        <translation>選択項目をペーストせずにコピーします。</translation>
    </message>
    <message>
        <source>Copy something in another app and it will appear here.</source>
        <translation>他のアプリで何かをコピーすると、ここに表示されます。</translation>
    </message>
    <message>
        <source>Copy to Workspace</source>
        <translation>ワークスペースにコピー</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>角</translation>
    </message>
    <message>
        <source>Could not copy recognized text. Try again.</source>
        <translation>認識したテキストをコピーできませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Could not create the backup %@</source>
        <translation>バックアップ %@ を作成できませんでした</translation>
    </message>
    <message>
        <source>Could not find the running program: %@</source>
        <translation>実行中のプログラムが見つかりませんでした：%@</translation>
    </message>
    <message>
        <source>Could not read %@</source>
        <translation>%@ を読み取れませんでした</translation>
    </message>
    <message>
        <source>Could not read the prompt event.</source>
        <translation>プロンプトイベントを読み取れませんでした。</translation>
    </message>
    <message>
        <source>Could not remove %@</source>
        <translation>%@ を削除できませんでした</translation>
    </message>
    <message>
        <source>Could not remove %@: %@</source>
        <translation>%@ を削除できませんでした：%@</translation>
    </message>
    <message>
        <source>Could not remove the Cursor rule</source>
        <translation>Cursor ルールを削除できませんでした</translation>
    </message>
    <message>
        <source>Could not restore the permissions of %@</source>
        <translation>%@ の権限を復元できませんでした</translation>
    </message>
    <message>
        <source>Could not restrict permissions for %@.</source>
        <translation>%@ の権限を制限できませんでした。</translation>
    </message>
    <message>
        <source>Could not save the API key to the keyring.</source>
        <translation>API キーをキーリングに保存できませんでした。</translation>
    </message>
    <message>
        <source>Could not secure %@</source>
        <translation>%@ を保護できませんでした</translation>
    </message>
    <message>
        <source>Could not secure %@.</source>
        <translation>%@ を保護できませんでした。</translation>
    </message>
    <message>
        <source>Could not secure the local credential file.</source>
        <translation>ローカルの認証情報ファイルを保護できませんでした。</translation>
    </message>
    <message>
        <source>Could not secure the managed Cursor rule.</source>
        <translation>管理対象の Cursor ルールを保護できませんでした。</translation>
    </message>
    <message>
        <source>Could not write the backup %@</source>
        <translation>バックアップ %@ を書き込めませんでした</translation>
    </message>
    <message>
        <source>Counted toward limit</source>
        <translation>上限の対象</translation>
    </message>
    <message>
        <source>Create &amp; Copy Configuration</source>
        <translation>構成を作成してコピー</translation>
    </message>
    <message>
        <source>Create Independent Copy</source>
        <translation>独立したコピーを作成</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>作成日時</translation>
    </message>
    <message>
        <source>Creates a private local connection and copies a standard MCP configuration. Add it to any compatible local client. This does not modify the client&apos;s files.</source>
        <translation>非公開のローカル接続を作成し、標準の MCP 構成をコピーします。互換性のある任意のローカルクライアントに追加してください。クライアントのファイルは変更されません。</translation>
    </message>
    <message>
        <source>Credentials are stored in this computer&apos;s keyring.</source>
        <translation>認証情報はこのコンピューターのキーリングに保存されます。</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>切り抜き</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Ctrl + Drag</source>
        <translation>Ctrl + ドラッグ</translation>
    </message>
    <message>
        <source>Ctrl+scroll to zoom. Scroll to pan.</source>
        <translation>Ctrl+スクロールで拡大・縮小、スクロールで移動します。</translation>
    </message>
    <message>
        <source>Curved Arrow</source>
        <translation>曲線矢印</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Custom Agent</source>
        <translation>カスタムエージェント</translation>
    </message>
    <message>
        <source>Custom…</source>
        <translation>カスタム…</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>ダーク</translation>
    </message>
    <message>
        <source>Dark &amp; Neutral</source>
        <translation>ダーク・ニュートラル</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>データ</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Delete Immediately</source>
        <translation>すぐに削除</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>完全に削除</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>選択項目を削除</translation>
    </message>
    <message>
        <source>Delete Selection</source>
        <translation>選択項目を削除</translation>
    </message>
    <message>
        <source>Deleted items remain recoverable until this period ends.</source>
        <translation>削除した項目は、この期間が終わるまで復元できます。</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>拒否済み</translation>
    </message>
    <message>
        <source>Deny</source>
        <translation>拒否</translation>
    </message>
    <message>
        <source>Designed for Linux</source>
        <translation>Linux のために設計</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>寸法</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>Disconnect this agent?</source>
        <translation>このエージェントを切断しますか？</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>切断済み</translation>
    </message>
    <message>
        <source>Display the originating app icon and name beside each item.</source>
        <translation>各項目の横に、コピー元アプリのアイコンと名前を表示します。</translation>
    </message>
    <message>
        <source>Dock to Screen Edge</source>
        <translation>画面の端にドッキング</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>ドット</translation>
    </message>
    <message>
        <source>Doubao Input Method</source>
        <translation>Doubao 入力メソッド</translation>
    </message>
    <message>
        <source>Double Arrow</source>
        <translation>両方向矢印</translation>
    </message>
    <message>
        <source>Double Tap (Default)</source>
        <translation>ダブルタップ（デフォルト）</translation>
    </message>
    <message>
        <source>Double-click</source>
        <translation>ダブルクリック</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Download verified updates in advance and install them when you quit the app.</source>
        <translation>検証済みのアップデートを事前にダウンロードし、アプリの終了時にインストールします。</translation>
    </message>
    <message>
        <source>Downloading Quillarbor %1…</source>
        <translation>Quillarbor %1 をダウンロードしています…</translation>
    </message>
    <message>
        <source>Drag Image</source>
        <translation>画像をドラッグ</translation>
    </message>
    <message>
        <source>Drag along the screen edge to move it.</source>
        <translation>画面の端に沿ってドラッグすると移動できます。</translation>
    </message>
    <message>
        <source>Drag image to another app</source>
        <translation>画像を別のアプリにドラッグ</translation>
    </message>
    <message>
        <source>Drag inward to use · Double-click to edit · Drag toward the edge to dismiss</source>
        <translation>内側にドラッグして使用 · ダブルクリックで編集 · 端に向かってドラッグで閉じる</translation>
    </message>
    <message>
        <source>Drag over text to recognize · Esc cancels</source>
        <translation>テキストの上をドラッグして認識 · Esc でキャンセル</translation>
    </message>
    <message>
        <source>Drag the edited image to another app · Or Ctrl-drag on the canvas</source>
        <translation>編集した画像を別のアプリにドラッグ · またはキャンバス上で Ctrl を押しながらドラッグ</translation>
    </message>
    <message>
        <source>Drag to annotate. With Text selected, click to add text. Double-click an annotation or press Return to edit it.</source>
        <translation>ドラッグして注釈を付けます。テキストツールを選択中はクリックでテキストを追加します。注釈をダブルクリックするか Enter キーを押すと編集できます。</translation>
    </message>
    <message>
        <source>Draws a thin edge around shadowless window captures, so rounded corners stay visible when a chat app fills transparent areas.</source>
        <translation>影のないウィンドウキャプチャの周りに細い枠を描画し、チャットアプリが透明な部分を塗りつぶしても角丸が見えるようにします。</translation>
    </message>
    <message>
        <source>Dribbble</source>
        <translation>Dribbble</translation>
    </message>
    <message>
        <source>Dunes</source>
        <translation>砂丘</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Duplicate Selection</source>
        <translation>選択項目を複製</translation>
    </message>
    <message>
        <source>Dusk</source>
        <translation>夕暮れ</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Edit Annotation</source>
        <translation>注釈を編集</translation>
    </message>
    <message>
        <source>Edit Image…</source>
        <translation>画像を編集…</translation>
    </message>
    <message>
        <source>Edit Recent Image…</source>
        <translation>最近の画像を編集…</translation>
    </message>
    <message>
        <source>Edit images from any screenshot app, files, or clipboard history. Originals remain available; copying and exporting use the current edited image.</source>
        <translation>どのスクリーンショットアプリの画像でも、ファイルやクリップボード履歴の画像でも編集できます。元画像はそのまま残り、コピーやエクスポートには現在の編集済み画像が使われます。</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Effect Strength</source>
        <translation>効果の強さ</translation>
    </message>
    <message>
        <source>Electric</source>
        <translation>エレクトリック</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>楕円</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>空にする</translation>
    </message>
    <message>
        <source>Empty Recently Deleted</source>
        <translation>最近削除した項目を空にする</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>End Color</source>
        <translation>終了色</translation>
    </message>
    <message>
        <source>Endpoint</source>
        <translation>エンドポイント</translation>
    </message>
    <message>
        <source>Endpoint Override (Optional)</source>
        <translation>エンドポイントの上書き（任意）</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Enter a connection name of 1–80 characters.</source>
        <translation>接続名を1〜80文字で入力してください。</translation>
    </message>
    <message>
        <source>Enter a valid API key or access key and secret.</source>
        <translation>有効な API キー、またはアクセスキーとシークレットを入力してください。</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Estimated Size</source>
        <translation>推定サイズ</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>除外</translation>
    </message>
    <message>
        <source>Exclude an Application</source>
        <translation>アプリケーションを除外</translation>
    </message>
    <message>
        <source>Exclude common password managers</source>
        <translation>一般的なパスワードマネージャーを除外</translation>
    </message>
    <message>
        <source>Excluded Applications</source>
        <translation>除外したアプリケーション</translation>
    </message>
    <message>
        <source>Expand Recent Screenshots</source>
        <translation>最近のスクリーンショットを展開</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>展開</translation>
    </message>
    <message>
        <source>Expected %@, %@, %@, %@, or %@.</source>
        <translation>%@、%@、%@、%@、%@ のいずれかを指定してください。</translation>
    </message>
    <message>
        <source>Export Image</source>
        <translation>画像をエクスポート</translation>
    </message>
    <message>
        <source>Export Presets</source>
        <translation>プリセットをエクスポート</translation>
    </message>
    <message>
        <source>Export Presets…</source>
        <translation>プリセットをエクスポート…</translation>
    </message>
    <message>
        <source>Export cancelled</source>
        <translation>エクスポートをキャンセルしました</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>エクスポート…</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>お気に入り</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>お気に入り</translation>
    </message>
    <message>
        <source>Favorites are kept until you delete them.</source>
        <translation>お気に入りは削除するまで保持されます。</translation>
    </message>
    <message>
        <source>Favorites do not count toward this limit.</source>
        <translation>お気に入りはこの上限に含まれません。</translation>
    </message>
    <message>
        <source>Favorites storage</source>
        <translation>お気に入りのストレージ</translation>
    </message>
    <message>
        <source>Fern</source>
        <translation>シダ</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Filled</source>
        <translation>塗りつぶし</translation>
    </message>
    <message>
        <source>Filter by source application</source>
        <translation>コピー元アプリで絞り込む</translation>
    </message>
    <message>
        <source>Find Sensitive Text</source>
        <translation>機密テキストを検出</translation>
    </message>
    <message>
        <source>Finding sensitive text…</source>
        <translation>機密テキストを検出しています…</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>フィット</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>画像を全体表示</translation>
    </message>
    <message>
        <source>Fit more clipboard items in the library.</source>
        <translation>ライブラリにより多くのクリップボード項目を表示します。</translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation>ウィンドウに合わせる</translation>
    </message>
    <message>
        <source>Fixed Pixel Size</source>
        <translation>固定ピクセルサイズ</translation>
    </message>
    <message>
        <source>Flip Horizontally</source>
        <translation>左右反転</translation>
    </message>
    <message>
        <source>Flip Vertically</source>
        <translation>上下反転</translation>
    </message>
    <message>
        <source>Follow Text Lines</source>
        <translation>テキストの行に沿わせる</translation>
    </message>
    <message>
        <source>For example, My Research Agent</source>
        <translation>例：マイリサーチエージェント</translation>
    </message>
    <message>
        <source>Forest</source>
        <translation>フォレスト</translation>
    </message>
    <message>
        <source>Forever</source>
        <translation>無期限</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>形式</translation>
    </message>
    <message>
        <source>Formatted previews are off: the web engine cannot start its sandbox here.</source>
        <translation>書式付きプレビューはオフです：この環境ではウェブエンジンがサンドボックスを起動できません。</translation>
    </message>
    <message>
        <source>Formatted previews are off: the web engine failed to start.</source>
        <translation>書式付きプレビューはオフです：ウェブエンジンを起動できませんでした。</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>自由</translation>
    </message>
    <message>
        <source>Freeze Screen During Selection</source>
        <translation>選択中は画面を静止</translation>
    </message>
    <message>
        <source>From Screenshot</source>
        <translation>スクリーンショットから</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Glacier</source>
        <translation>氷河</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>ガラス</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>グローバル</translation>
    </message>
    <message>
        <source>Glow</source>
        <translation>グロー</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>グラデーション</translation>
    </message>
    <message>
        <source>Grant Access</source>
        <translation>アクセスを許可</translation>
    </message>
    <message>
        <source>Graph Paper</source>
        <translation>方眼紙</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>グリッド</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>グループ化</translation>
    </message>
    <message>
        <source>Half Size</source>
        <translation>半分のサイズ</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Hidden previews remain in Recent Screenshots. The last 10 seconds show a countdown; interacting restarts the timer.</source>
        <translation>隠したプレビューは「最近のスクリーンショット」に残ります。最後の10秒間はカウントダウンが表示され、操作するとタイマーがやり直しになります。</translation>
    </message>
    <message>
        <source>Hide Desktop Icons in Captures</source>
        <translation>キャプチャでデスクトップアイコンを隠す</translation>
    </message>
    <message>
        <source>Hide Inspector</source>
        <translation>インスペクターを隠す</translation>
    </message>
    <message>
        <source>Hide Original</source>
        <translation>元画像を隠す</translation>
    </message>
    <message>
        <source>Hide Quillarbor Windows in Screenshots</source>
        <translation>スクリーンショットで Quillarbor のウィンドウを隠す</translation>
    </message>
    <message>
        <source>Hide Until Needed</source>
        <translation>必要になるまで隠す</translation>
    </message>
    <message>
        <source>Highlighter</source>
        <translation>蛍光ペン</translation>
    </message>
    <message>
        <source>History</source>
        <translation>履歴</translation>
    </message>
    <message>
        <source>History &amp; Storage</source>
        <translation>履歴とストレージ</translation>
    </message>
    <message>
        <source>History database</source>
        <translation>履歴データベース</translation>
    </message>
    <message>
        <source>History tools can read saved clipboard text and file paths. You can turn this access off at any time.</source>
        <translation>履歴ツールは、保存されたクリップボードのテキストとファイルパスを読み取れます。このアクセスはいつでもオフにできます。</translation>
    </message>
    <message>
        <source>Hold Shift while capturing to skip.</source>
        <translation>スキップするには、キャプチャ時に Shift キーを押したままにします。</translation>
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
        <translation>密着</translation>
    </message>
    <message>
        <source>Ice</source>
        <translation>アイス</translation>
    </message>
    <message>
        <source>Ignore clipboard changes until you unlock this computer.</source>
        <translation>このコンピューターのロックを解除するまで、クリップボードの変更を無視します。</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>画像</translation>
    </message>
    <message numerus="yes">
        <source>Image %lld x %lld</source>
        <translation>
            <numerusform>画像 %lld × %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>Image Corners</source>
        <translation>画像の角</translation>
    </message>
    <message>
        <source>Image Editing</source>
        <translation>画像の編集</translation>
    </message>
    <message>
        <source>Image Host</source>
        <translation>画像ホスト</translation>
    </message>
    <message>
        <source>Image Hosting</source>
        <translation>画像ホスティング</translation>
    </message>
    <message>
        <source>Image Hosting Settings…</source>
        <translation>画像ホスティングの設定…</translation>
    </message>
    <message>
        <source>Image Hosts</source>
        <translation>画像ホスト</translation>
    </message>
    <message>
        <source>Image Preview</source>
        <translation>画像のプレビュー</translation>
    </message>
    <message>
        <source>Image Size</source>
        <translation>画像サイズ</translation>
    </message>
    <message>
        <source>Image canvas</source>
        <translation>画像キャンバス</translation>
    </message>
    <message>
        <source>Image could not be loaded</source>
        <translation>画像を読み込めませんでした</translation>
    </message>
    <message>
        <source>Image editing</source>
        <translation>画像の編集</translation>
    </message>
    <message>
        <source>Image file copied</source>
        <translation>画像ファイルをコピーしました</translation>
    </message>
    <message>
        <source>Image hosting credentials could not be accessed in the keyring.</source>
        <translation>キーリング内の画像ホスティングの認証情報にアクセスできませんでした。</translation>
    </message>
    <message>
        <source>Image not shown: its address is not secure (http)</source>
        <translation>画像は表示されていません：アドレスが安全ではありません（http）</translation>
    </message>
    <message>
        <source>Image paste was interrupted. Please try again.</source>
        <translation>画像のペーストが中断されました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>Images and screenshot projects</source>
        <translation>画像とスクリーンショットプロジェクト</translation>
    </message>
    <message>
        <source>Import Presets</source>
        <translation>プリセットをインポート</translation>
    </message>
    <message>
        <source>Import Presets…</source>
        <translation>プリセットをインポート…</translation>
    </message>
    <message>
        <source>Improve image matching in compatible Agent apps</source>
        <translation>対応するエージェントアプリで画像の照合精度を高める</translation>
    </message>
    <message>
        <source>In a Wayland session, paste, capture and global shortcuts reach X11 applications only.</source>
        <translation>Wayland セッションでは、ペースト、キャプチャ、グローバルショートカットは X11 アプリケーションにのみ届きます。</translation>
    </message>
    <message>
        <source>In the Quick Panel, right-click an image and choose Copy Original Image Reference. Paste it into this agent to read the original without enabling full history.</source>
        <translation>クイックパネルで画像を右クリックし、「元画像の参照をコピー」を選択します。それをこのエージェントにペーストすると、履歴全体へのアクセスを有効にしなくても元画像を読み込めます。</translation>
    </message>
    <message>
        <source>Include Cursor</source>
        <translation>カーソルを含める</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>インク</translation>
    </message>
    <message>
        <source>Inset</source>
        <translation>インセット</translation>
    </message>
    <message>
        <source>Inset Color</source>
        <translation>インセットの色</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>インスペクター</translation>
    </message>
    <message>
        <source>Instagram Portrait</source>
        <translation>Instagram 縦長</translation>
    </message>
    <message>
        <source>Instagram Square</source>
        <translation>Instagram 正方形</translation>
    </message>
    <message>
        <source>Instagram Story</source>
        <translation>Instagram ストーリーズ</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>アップデートをインストール</translation>
    </message>
    <message>
        <source>Install and Relaunch</source>
        <translation>インストールして再起動</translation>
    </message>
    <message>
        <source>Install on Quit</source>
        <translation>終了時にインストール</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>インターフェイス</translation>
    </message>
    <message>
        <source>Invalid agent identifier.</source>
        <translation>エージェント識別子が無効です。</translation>
    </message>
    <message>
        <source>Invalid arguments: %@</source>
        <translation>引数が無効です: %@</translation>
    </message>
    <message>
        <source>Invalid pairing request: %@</source>
        <translation>ペアリングのリクエストが無効です: %@</translation>
    </message>
    <message>
        <source>Items stored</source>
        <translation>保存されている項目</translation>
    </message>
    <message>
        <source>JPEG doesn’t keep transparency. Transparent areas become white.</source>
        <translation>JPEG は透明度を保持しません。透明な部分は白になります。</translation>
    </message>
    <message>
        <source>Keep Original Format</source>
        <translation>元の形式を維持</translation>
    </message>
    <message>
        <source>Keep clipboard history available as soon as you sign in.</source>
        <translation>サインインしたらすぐにクリップボード履歴を使えるようにします。</translation>
    </message>
    <message>
        <source>Keep in Corner</source>
        <translation>隅に置く</translation>
    </message>
    <message>
        <source>Keep non-favorites</source>
        <translation>お気に入り以外の保持期間</translation>
    </message>
    <message>
        <source>Keep scrolling in the same direction.</source>
        <translation>同じ方向にスクロールを続けてください。</translation>
    </message>
    <message>
        <source>Keep the destination app visible behind the temporary panel.</source>
        <translation>一時的なパネルの背後にペースト先のアプリが見えるようにします。</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>キーボードショートカット</translation>
    </message>
    <message>
        <source>Language &amp; Region</source>
        <translation>言語と地域</translation>
    </message>
    <message>
        <source>Last checked</source>
        <translation>最終確認</translation>
    </message>
    <message>
        <source>Last section removed. Continue from the previous position.</source>
        <translation>最後のセクションを削除しました。前の位置から続けてください。</translation>
    </message>
    <message>
        <source>Launch at Login Could Not Be Changed</source>
        <translation>ログイン時の起動を変更できませんでした</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>ログイン時に起動</translation>
    </message>
    <message>
        <source>Launch at login is not available.</source>
        <translation>ログイン時の起動は利用できません。</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>ラベンダー</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>ライブラリ</translation>
    </message>
    <message>
        <source>Library Appearance</source>
        <translation>ライブラリの外観</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Light Color</source>
        <translation>光の色</translation>
    </message>
    <message>
        <source>Limited Access</source>
        <translation>制限付きアクセス</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>直線</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>線形</translation>
    </message>
    <message>
        <source>Linen</source>
        <translation>リネン</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>線</translation>
    </message>
    <message>
        <source>Link Format</source>
        <translation>リンクの形式</translation>
    </message>
    <message>
        <source>Link copied</source>
        <translation>リンクをコピーしました</translation>
    </message>
    <message>
        <source>LinkedIn</source>
        <translation>LinkedIn</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>リンク</translation>
    </message>
    <message>
        <source>Load image</source>
        <translation>画像を読み込む</translation>
    </message>
    <message>
        <source>Loading History…</source>
        <translation>履歴を読み込んでいます…</translation>
    </message>
    <message>
        <source>Loading image...</source>
        <translation>画像を読み込んでいます...</translation>
    </message>
    <message>
        <source>Local Configuration</source>
        <translation>ローカル構成</translation>
    </message>
    <message>
        <source>Local service checks passed. Open Quillarbor to resolve original images.</source>
        <translation>ローカルサービスのチェックに合格しました。元画像を解決するには Quillarbor を開いてください。</translation>
    </message>
    <message>
        <source>Local service is ready. Reload Quillarbor in your client&apos;s MCP settings if its tools are missing.</source>
        <translation>ローカルサービスの準備ができました。ツールが表示されない場合は、クライアントの MCP 設定で Quillarbor を再読み込みしてください。</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>場所</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>場所</translation>
    </message>
    <message>
        <source>Lock Annotation</source>
        <translation>注釈をロック</translation>
    </message>
    <message>
        <source>Lock Aspect Ratio</source>
        <translation>縦横比を固定</translation>
    </message>
    <message>
        <source>Lock position</source>
        <translation>位置をロック</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>Login Items Permission</source>
        <translation>ログイン項目の権限</translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation>ロスレス</translation>
    </message>
    <message>
        <source>MCP: exported, not yet loaded by a client</source>
        <translation>MCP: エクスポート済み、まだクライアントに読み込まれていません</translation>
    </message>
    <message>
        <source>MCP: registered</source>
        <translation>MCP: 登録済み</translation>
    </message>
    <message>
        <source>MCP: unavailable</source>
        <translation>MCP: 利用できません</translation>
    </message>
    <message>
        <source>Mac App Store</source>
        <translation>Mac App Store</translation>
    </message>
    <message>
        <source>Made for the Keyboard</source>
        <translation>キーボード操作のために</translation>
    </message>
    <message>
        <source>Make Default</source>
        <translation>デフォルトにする</translation>
    </message>
    <message>
        <source>Manage History</source>
        <translation>履歴を管理</translation>
    </message>
    <message>
        <source>Manage History...</source>
        <translation>履歴を管理...</translation>
    </message>
    <message>
        <source>Manage Presets</source>
        <translation>プリセットを管理</translation>
    </message>
    <message>
        <source>Maximum items</source>
        <translation>最大項目数</translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation>メッシュ</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>ミッドナイト</translation>
    </message>
    <message>
        <source>Midnight Dots</source>
        <translation>ミッドナイトドット</translation>
    </message>
    <message>
        <source>Mint Dots</source>
        <translation>ミントドット</translation>
    </message>
    <message>
        <source>Mist</source>
        <translation>ミスト</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Moonstone</source>
        <translation>ムーンストーン</translation>
    </message>
    <message>
        <source>More</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>More Actions</source>
        <translation>その他のアクション</translation>
    </message>
    <message>
        <source>Move Selection</source>
        <translation>選択項目を移動</translation>
    </message>
    <message>
        <source>Move by 10 Pixels</source>
        <translation>10ピクセルずつ移動</translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted.</source>
        <translation>お気に入り以外のすべての項目を「最近削除した項目」に移動します。</translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted?</source>
        <translation>お気に入り以外のすべての項目を「最近削除した項目」に移動しますか？</translation>
    </message>
    <message>
        <source>Move selected items to Recently Deleted.</source>
        <translation>選択項目を「最近削除した項目」に移動します。</translation>
    </message>
    <message>
        <source>Move to choose · Tab switches windows · Click to capture · Esc cancels</source>
        <translation>動かして選択 · Tab でウィンドウを切り替え · クリックでキャプチャ · Esc でキャンセル</translation>
    </message>
    <message>
        <source>Multiple Selection</source>
        <translation>複数選択</translation>
    </message>
    <message>
        <source>My Preset</source>
        <translation>マイプリセット</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Neutrals</source>
        <translation>ニュートラル</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>しない</translation>
    </message>
    <message>
        <source>Night Grid</source>
        <translation>ナイトグリッド</translation>
    </message>
    <message>
        <source>No Custom Exclusions</source>
        <translation>カスタムの除外はありません</translation>
    </message>
    <message>
        <source>No Recent Copies</source>
        <translation>最近のコピーはありません</translation>
    </message>
    <message>
        <source>No Results</source>
        <translation>結果なし</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>選択なし</translation>
    </message>
    <message>
        <source>No full-quality image file is available.</source>
        <translation>フル画質の画像ファイルがありません。</translation>
    </message>
    <message>
        <source>No local file is available.</source>
        <translation>ローカルファイルがありません。</translation>
    </message>
    <message>
        <source>No local source file is available.</source>
        <translation>ローカルのソースファイルがありません。</translation>
    </message>
    <message>
        <source>No new section could be added. Review the image, then continue or finish.</source>
        <translation>新しいセクションを追加できませんでした。画像を確認してから、続けるか完了してください。</translation>
    </message>
    <message>
        <source>No results for “%@”</source>
        <translation>“%@”の結果はありません</translation>
    </message>
    <message>
        <source>No screen locker answers on the session bus, so locking cannot pause capture here.</source>
        <translation>セッションバスで応答するスクリーンロッカーがないため、この環境ではロックしても記録を一時停止できません。</translation>
    </message>
    <message>
        <source>No space left on the disk that holds the history.</source>
        <translation>履歴を保存しているディスクに空き容量がありません。</translation>
    </message>
    <message>
        <source>No text found in this region</source>
        <translation>この領域にテキストは見つかりませんでした</translation>
    </message>
    <message>
        <source>No uploads yet</source>
        <translation>まだアップロードはありません</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>ノイズ</translation>
    </message>
    <message>
        <source>Non-favorite storage limit</source>
        <translation>お気に入り以外のストレージ上限</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Northern Lights</source>
        <translation>ノーザンライツ</translation>
    </message>
    <message>
        <source>Not Authorized</source>
        <translation>未許可</translation>
    </message>
    <message>
        <source>Not available in this version.</source>
        <translation>このバージョンでは利用できません。</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>未選択</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ocean</source>
        <translation>オーシャン</translation>
    </message>
    <message>
        <source>Ocean Glow</source>
        <translation>オーシャングロー</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Older non-favorite items are moved to Recently Deleted automatically.</source>
        <translation>古いお気に入り以外の項目は、自動的に「最近削除した項目」に移動されます。</translation>
    </message>
    <message>
        <source>Older non-favorite items move to Recently Deleted when this limit is reached. 1 MiB = 1,048,576 bytes.</source>
        <translation>この上限に達すると、古いお気に入り以外の項目は「最近削除した項目」に移動します。1 MiB = 1,048,576 バイト。</translation>
    </message>
    <message>
        <source>Ollama (On This Computer)</source>
        <translation>Ollama（このコンピューター）</translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose another translation service in Settings.</source>
        <translation>このコンピューターではオンデバイス翻訳を利用できません。設定で別の翻訳サービスを選択してください。</translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose the OpenAI-compatible API, for example the Ollama preset on this computer.</source>
        <translation>このコンピューターではオンデバイス翻訳を利用できません。OpenAI 互換 API を選択してください（例：このコンピューター上の Ollama プリセット）。</translation>
    </message>
    <message>
        <source>Only %@ permission is accepted by default.</source>
        <translation>デフォルトでは %@ の権限のみ受け付けます。</translation>
    </message>
    <message>
        <source>Only images matched to the current submission and copies into its workspace are allowed. Full clipboard history is not shared.</source>
        <translation>現在の送信内容に一致した画像と、そのワークスペースへのコピーだけが許可されます。クリップボード履歴全体は共有されません。</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Opacity needs a compositing window manager: without one, windows behind the pin cannot show through.</source>
        <translation>不透明度の変更にはコンポジット対応のウィンドウマネージャーが必要です。ない場合、固定した画像の背後のウィンドウは透けて見えません。</translation>
    </message>
    <message>
        <source>Open Arrow</source>
        <translation>オープン矢印</translation>
    </message>
    <message>
        <source>Open Each Image in a New Window</source>
        <translation>画像ごとに新しいウィンドウで開く</translation>
    </message>
    <message>
        <source>Open Graph</source>
        <translation>Open Graph</translation>
    </message>
    <message>
        <source>Open Image or Project…</source>
        <translation>画像またはプロジェクトを開く…</translation>
    </message>
    <message>
        <source>Open Quick Panel</source>
        <translation>クイックパネルを開く</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>設定を開く</translation>
    </message>
    <message>
        <source>Open With…</source>
        <translation>アプリで開く…</translation>
    </message>
    <message>
        <source>Open in Browser</source>
        <translation>ブラウザーで開く</translation>
    </message>
    <message>
        <source>Open in Editor</source>
        <translation>エディターで開く</translation>
    </message>
    <message>
        <source>Open preview when a large image becomes selected in the Quick Panel.</source>
        <translation>クイックパネルで大きな画像が選択されたときにプレビューを開きます。</translation>
    </message>
    <message>
        <source>Open the menu for additional item actions.</source>
        <translation>項目のその他のアクションのメニューを開きます。</translation>
    </message>
    <message>
        <source>OpenAI-Compatible API</source>
        <translation>OpenAI 互換 API</translation>
    </message>
    <message>
        <source>Opening images…</source>
        <translation>画像を開いています…</translation>
    </message>
    <message>
        <source>Opening image…</source>
        <translation>画像を開いています…</translation>
    </message>
    <message>
        <source>Opening project…</source>
        <translation>プロジェクトを開いています…</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>オーキッド</translation>
    </message>
    <message>
        <source>Origin Link could not start: %@</source>
        <translation>Origin Link を開始できませんでした：%@</translation>
    </message>
    <message>
        <source>Origin Link did not respond.</source>
        <translation>Origin Link が応答しませんでした。</translation>
    </message>
    <message>
        <source>Origin Link request failed.</source>
        <translation>Origin Link のリクエストに失敗しました。</translation>
    </message>
    <message>
        <source>Origin Link socket path is too long.</source>
        <translation>Origin Link のソケットのパスが長すぎます。</translation>
    </message>
    <message numerus="yes">
        <source>Origin Link: %lld Agents Connected</source>
        <translation>
            <numerusform>Origin Link：%lld 個のエージェントが接続中</numerusform>
        </translation>
    </message>
    <message>
        <source>Origin Link: Not Connected</source>
        <translation>Origin Link：未接続</translation>
    </message>
    <message>
        <source>Origin Link: available</source>
        <translation>Origin Link: 利用可能</translation>
    </message>
    <message>
        <source>Origin Link: unavailable</source>
        <translation>Origin Link: 利用できません</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>オリジナル</translation>
    </message>
    <message>
        <source>Original Size</source>
        <translation>元のサイズ</translation>
    </message>
    <message>
        <source>Original copied</source>
        <translation>元画像をコピーしました</translation>
    </message>
    <message>
        <source>Original image could not be loaded.</source>
        <translation>元画像を読み込めませんでした。</translation>
    </message>
    <message>
        <source>Original image references + MCP</source>
        <translation>元画像の参照 + MCP</translation>
    </message>
    <message>
        <source>Original image references copied</source>
        <translation>元画像の参照をコピーしました</translation>
    </message>
    <message>
        <source>Original image references work with local MCP clients without a submission hook. Ordinary image attachments require the client to preserve an exact identity; compressed previews may not match. Websites and remote agents need a separate local-file transport.</source>
        <translation>元画像の参照は、送信フックのないローカル MCP クライアントでも機能します。通常の画像添付では、クライアントが画像の同一性を正確に保持する必要があり、圧縮されたプレビューは一致しない場合があります。ウェブサイトやリモートのエージェントには、別途ローカルファイルの転送手段が必要です。</translation>
    </message>
    <message>
        <source>Original images, files, and generated thumbnails.</source>
        <translation>元画像、ファイル、生成されたサムネイル。</translation>
    </message>
    <message>
        <source>Original path copied</source>
        <translation>元のパスをコピーしました</translation>
    </message>
    <message>
        <source>Original pixel dimensions are preserved. Smart Lossless chooses the smaller supported file. Original files and animations may retain metadata.</source>
        <translation>元のピクセルサイズは維持されます。スマートロスレスは、対応する形式のうち小さい方のファイルを選びます。元のファイルやアニメーションにはメタデータが残る場合があります。</translation>
    </message>
    <message>
        <source>Original references work through standard MCP. If the tool list is missing, reload the Quillarbor server in this client&apos;s MCP settings.</source>
        <translation>元画像の参照は標準の MCP で機能します。ツール一覧が表示されない場合は、このクライアントの MCP 設定で Quillarbor サーバーを再読み込みしてください。</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Padding</source>
        <translation>余白</translation>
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
        <translation>キャンバスを移動</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>ペースト</translation>
    </message>
    <message>
        <source>Paste Image</source>
        <translation>画像をペースト</translation>
    </message>
    <message>
        <source>Paste Selected</source>
        <translation>選択項目をペースト</translation>
    </message>
    <message>
        <source>Paste Selection</source>
        <translation>選択項目をペースト</translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation>プレーンテキストとしてペースト</translation>
    </message>
    <message>
        <source>Paste automatically</source>
        <translation>自動的にペースト</translation>
    </message>
    <message>
        <source>Paste normally. Use the original.</source>
        <translation>いつも通りにペーストして、元のまま使う。</translation>
    </message>
    <message>
        <source>Paste original image references</source>
        <translation>元画像の参照をペースト</translation>
    </message>
    <message>
        <source>Paste selected items into the previous application.</source>
        <translation>選択項目を直前のアプリケーションにペーストします。</translation>
    </message>
    <message>
        <source>Paste text without its original formatting.</source>
        <translation>元の書式を除いてテキストをペーストします。</translation>
    </message>
    <message>
        <source>Paste the service&apos;s API key</source>
        <translation>サービスの API キーをペースト</translation>
    </message>
    <message>
        <source>Pastel</source>
        <translation>パステル</translation>
    </message>
    <message>
        <source>Pasting images from the Quick Panel into this app shares exact originals through a reference. Normal image copying remains available.</source>
        <translation>クイックパネルからこのアプリに画像をペーストすると、元画像そのものが参照として共有されます。通常の画像のコピーも引き続き使用できます。</translation>
    </message>
    <message>
        <source>Pasting images…</source>
        <translation>画像をペーストしています…</translation>
    </message>
    <message>
        <source>Path Prefix</source>
        <translation>パスのプレフィックス</translation>
    </message>
    <message>
        <source>Path-style URLs</source>
        <translation>パス形式の URL</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>パターン</translation>
    </message>
    <message>
        <source>Pattern Opacity</source>
        <translation>パターンの不透明度</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Pause Recording</source>
        <translation>記録を一時停止</translation>
    </message>
    <message>
        <source>Pause Until Tomorrow</source>
        <translation>明日まで一時停止</translation>
    </message>
    <message>
        <source>Pause capture while the screen is locked</source>
        <translation>画面のロック中は記録を一時停止</translation>
    </message>
    <message>
        <source>Pause for 30 Minutes</source>
        <translation>30分間一時停止</translation>
    </message>
    <message>
        <source>Peach Sky</source>
        <translation>ピーチスカイ</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>鉛筆</translation>
    </message>
    <message>
        <source>Permanently delete every item in Recently Deleted?</source>
        <translation>「最近削除した項目」内のすべての項目を完全に削除しますか？</translation>
    </message>
    <message>
        <source>Permanently delete selected items?</source>
        <translation>選択項目を完全に削除しますか？</translation>
    </message>
    <message>
        <source>Permanently delete trash after</source>
        <translation>ゴミ箱を完全に削除するまでの期間</translation>
    </message>
    <message>
        <source>Permanently remove every item currently in Recently Deleted.</source>
        <translation>現在「最近削除した項目」にあるすべての項目を完全に削除します。</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>アクセス権</translation>
    </message>
    <message>
        <source>Permissions are stored independently for each connected agent.</source>
        <translation>権限は接続されたエージェントごとに個別に保存されます。</translation>
    </message>
    <message>
        <source>Pick Color from Screen</source>
        <translation>画面から色を取得</translation>
    </message>
    <message>
        <source>Pin to Screen</source>
        <translation>画面に固定</translation>
    </message>
    <message>
        <source>Pixel Magnifier</source>
        <translation>ピクセル拡大鏡</translation>
    </message>
    <message>
        <source>Pixelate</source>
        <translation>モザイク</translation>
    </message>
    <message>
        <source>Pixelation Strength</source>
        <translation>モザイクの強さ</translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation>ピクセル</translation>
    </message>
    <message>
        <source>Place matched source files in the workspace used by this agent.</source>
        <translation>一致したソースファイルを、このエージェントが使用するワークスペースに配置します。</translation>
    </message>
    <message>
        <source>Plain Text</source>
        <translation>プレーンテキスト</translation>
    </message>
    <message>
        <source>Play sound when a copy is saved</source>
        <translation>コピーが保存されたらサウンドを再生</translation>
    </message>
    <message>
        <source>Porcelain</source>
        <translation>ポーセリン</translation>
    </message>
    <message>
        <source>Preparing Quillarbor %1…</source>
        <translation>Quillarbor %1 を準備しています…</translation>
    </message>
    <message>
        <source>Preparing image…</source>
        <translation>画像を準備しています…</translation>
    </message>
    <message>
        <source>Preparing output…</source>
        <translation>出力を準備しています…</translation>
    </message>
    <message>
        <source>Preparing text recognition for first use…</source>
        <translation>初回使用のため文字認識を準備しています…</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>Preset archive (*.json)</source>
        <translation>プリセットアーカイブ (*.json)</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Preview Position</source>
        <translation>プレビューの位置</translation>
    </message>
    <message>
        <source>Preview hidden to protect this value.</source>
        <translation>この値を保護するため、プレビューを隠しています。</translation>
    </message>
    <message>
        <source>Preview sound</source>
        <translation>サウンドを試聴</translation>
    </message>
    <message>
        <source>Preview the primary selected item.</source>
        <translation>選択項目のうち主となる項目をプレビューします。</translation>
    </message>
    <message>
        <source>Preview will hide in 10 seconds</source>
        <translation>プレビューは10秒後に非表示になります</translation>
    </message>
    <message>
        <source>Previews will collapse soon</source>
        <translation>まもなくプレビューがしまわれます</translation>
    </message>
    <message>
        <source>Printable keys need a modifier so search remains usable.</source>
        <translation>検索を使えるようにするため、文字キーには修飾キーが必要です。</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>印刷…</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>プライバシー</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>プライバシーとセキュリティ</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>プライバシーポリシー</translation>
    </message>
    <message>
        <source>Private Diagnostics</source>
        <translation>プライベートな診断</translation>
    </message>
    <message>
        <source>Processed on this computer</source>
        <translation>このコンピューターで処理</translation>
    </message>
    <message>
        <source>Product Hunt</source>
        <translation>Product Hunt</translation>
    </message>
    <message>
        <source>Prompt Hook + MCP</source>
        <translation>プロンプトフック + MCP</translation>
    </message>
    <message>
        <source>Prompt hook: installed</source>
        <translation>プロンプトフック: インストール済み</translation>
    </message>
    <message>
        <source>Prompt hook: not used</source>
        <translation>プロンプトフック: 使用しません</translation>
    </message>
    <message>
        <source>Prompt hook: unavailable</source>
        <translation>プロンプトフック: 利用できません</translation>
    </message>
    <message>
        <source>Prompt text, image content, full paths, and credentials are never written to diagnostic logs.</source>
        <translation>プロンプトのテキスト、画像の内容、フルパス、認証情報が診断ログに書き込まれることはありません。</translation>
    </message>
    <message>
        <source>Protection</source>
        <translation>保護</translation>
    </message>
    <message>
        <source>Public Image URL</source>
        <translation>公開画像 URL</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>画質</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>待機中</translation>
    </message>
    <message>
        <source>Quick Panel</source>
        <translation>クイックパネル</translation>
    </message>
    <message>
        <source>Quick Panel Preview</source>
        <translation>クイックパネルのプレビュー</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>クイックセットアップ</translation>
    </message>
    <message>
        <source>Quillarbor</source>
        <translation>Quillarbor</translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2.</source>
        <translation>Quillarbor %1 が利用可能になりました（現在のバージョンは %2 です）。</translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2. Would you like to install it now?</source>
        <translation>Quillarbor %1 が利用可能になりました（現在のバージョンは %2 です）。今すぐインストールしますか？</translation>
    </message>
    <message>
        <source>Quillarbor %1 is ready to install</source>
        <translation>Quillarbor %1 をインストールする準備ができました</translation>
    </message>
    <message>
        <source>Quillarbor %1 is the newest version available.</source>
        <translation>Quillarbor %1 は利用可能な最新バージョンです。</translation>
    </message>
    <message>
        <source>Quillarbor Capture</source>
        <translation>Quillarbor キャプチャ</translation>
    </message>
    <message>
        <source>Quillarbor Library</source>
        <translation>Quillarbor ライブラリ</translation>
    </message>
    <message>
        <source>Quillarbor Scrolling Capture</source>
        <translation>Quillarbor スクロールキャプチャ</translation>
    </message>
    <message>
        <source>Quillarbor cannot exclude itself.</source>
        <translation>Quillarbor 自身は除外できません。</translation>
    </message>
    <message>
        <source>Quillarbor denied the request.</source>
        <translation>Quillarbor がリクエストを拒否しました。</translation>
    </message>
    <message>
        <source>Quillarbor did not quit</source>
        <translation>Quillarbor は終了しませんでした</translation>
    </message>
    <message>
        <source>Quillarbor edited image (full quality):</source>
        <translation>Quillarbor の編集済み画像（フル画質）：</translation>
    </message>
    <message>
        <source>Quillarbor helper exit: %@</source>
        <translation>Quillarbor ヘルパーの終了コード：%@</translation>
    </message>
    <message>
        <source>Quillarbor helper signal: %@</source>
        <translation>Quillarbor ヘルパーのシグナル：%@</translation>
    </message>
    <message>
        <source>Quillarbor is not running or Origin Link is unavailable.</source>
        <translation>Quillarbor が実行されていないか、Origin Link を利用できません。</translation>
    </message>
    <message>
        <source>Quillarbor may not write to the folder that holds the history.</source>
        <translation>Quillarbor には履歴を保存しているフォルダーへの書き込みが許可されていません。</translation>
    </message>
    <message>
        <source>Quillarbor must be running before an agent can connect.</source>
        <translation>エージェントを接続するには、Quillarbor を実行しておく必要があります。</translation>
    </message>
    <message>
        <source>Quillarbor native helpers are incomplete.</source>
        <translation>Quillarbor のヘルパープログラムが揃っていません。</translation>
    </message>
    <message>
        <source>Quillarbor original images (full quality):</source>
        <translation>Quillarbor の元画像（フル画質）：</translation>
    </message>
    <message>
        <source>Quillarbor removes the oldest non-favorite items when this limit is reached.</source>
        <translation>この上限に達すると、Quillarbor はお気に入り以外の最も古い項目を削除します。</translation>
    </message>
    <message>
        <source>Quillarbor returned an invalid broker response.</source>
        <translation>Quillarbor から無効なブローカー応答が返されました。</translation>
    </message>
    <message>
        <source>Quillarbor will ignore clipboard changes made by this application.</source>
        <translation>Quillarbor はこのアプリケーションによるクリップボードの変更を無視します。</translation>
    </message>
    <message>
        <source>Quillarbor will remove only its managed MCP entry, prompt hook, and local credential for this agent.</source>
        <translation>Quillarbor は、このエージェント用に管理している MCP エントリー、プロンプトフック、ローカル認証情報のみを削除します。</translation>
    </message>
    <message>
        <source>Quit Quillarbor</source>
        <translation>Quillarbor を終了</translation>
    </message>
    <message>
        <source>Qwen (International)</source>
        <translation>Qwen（国際版）</translation>
    </message>
    <message>
        <source>Qwen (Mainland China)</source>
        <translation>Qwen（中国本土版）</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>放射状</translation>
    </message>
    <message>
        <source>Read images matched to the current prompt</source>
        <translation>現在のプロンプトに一致した画像を読み込む</translation>
    </message>
    <message>
        <source>Read these original images with Quillarbor in the current workspace.</source>
        <translation>現在のワークスペースで Quillarbor を使ってこれらの元画像を読み込んでください。</translation>
    </message>
    <message>
        <source>Read this edited image with Quillarbor in the current workspace.</source>
        <translation>現在のワークスペースで Quillarbor を使ってこの編集済み画像を読み込んでください。</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>最近使用</translation>
    </message>
    <message>
        <source>Recent Copies</source>
        <translation>最近のコピー</translation>
    </message>
    <message>
        <source>Recent Images</source>
        <translation>最近の画像</translation>
    </message>
    <message>
        <source>Recent Screenshots</source>
        <translation>最近のスクリーンショット</translation>
    </message>
    <message numerus="yes">
        <source>Recent Screenshots: %lld</source>
        <translation>
            <numerusform>最近のスクリーンショット：%lld</numerusform>
        </translation>
    </message>
    <message>
        <source>Recent screenshots stay on this computer for seven days. Export or enable history to keep them longer.</source>
        <translation>最近のスクリーンショットは7日間このコンピューターに保存されます。それより長く残すには、エクスポートするか履歴を有効にしてください。</translation>
    </message>
    <message>
        <source>Recently Deleted</source>
        <translation>最近削除した項目</translation>
    </message>
    <message>
        <source>Recently Deleted Is Empty</source>
        <translation>最近削除した項目はありません</translation>
    </message>
    <message>
        <source>Recently Deleted storage</source>
        <translation>最近削除した項目のストレージ</translation>
    </message>
    <message>
        <source>Recognition runs on this computer. Shortcuts can be changed in Shortcuts.</source>
        <translation>認識はこのコンピューター上で行われます。ショートカットは「ショートカット」で変更できます。</translation>
    </message>
    <message>
        <source>Recognize Screen Text</source>
        <translation>画面のテキストを認識</translation>
    </message>
    <message>
        <source>Recognize Text</source>
        <translation>テキストを認識</translation>
    </message>
    <message>
        <source>Recognize and Translate Screen Text</source>
        <translation>画面のテキストを認識して翻訳</translation>
    </message>
    <message>
        <source>Recognize and Translate Text</source>
        <translation>テキストを認識して翻訳</translation>
    </message>
    <message>
        <source>Recognized Text</source>
        <translation>認識したテキスト</translation>
    </message>
    <message>
        <source>Recognized text is copied automatically with a brief notification. Turn this on to also review and edit the result.</source>
        <translation>認識したテキストは自動的にコピーされ、短い通知が表示されます。これをオンにすると、結果を確認して編集することもできます。</translation>
    </message>
    <message>
        <source>Recognized text is sent to this service only when you translate. The API key stays in this computer&apos;s keyring.</source>
        <translation>認識したテキストは、翻訳するときにのみこのサービスに送信されます。API キーはこのコンピューターのキーリングに保管されます。</translation>
    </message>
    <message>
        <source>Recognizing text…</source>
        <translation>テキストを認識しています…</translation>
    </message>
    <message>
        <source>Record clipboard history</source>
        <translation>クリップボード履歴を記録</translation>
    </message>
    <message>
        <source>Recoverable until the trash retention period ends; empty Recently Deleted to free this space now.</source>
        <translation>ゴミ箱の保持期間が終わるまで復元できます。今すぐこの領域を空けるには「最近削除した項目」を空にしてください。</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>四角形</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>リージョン</translation>
    </message>
    <message>
        <source>Release Notes:</source>
        <translation>リリースノート：</translation>
    </message>
    <message>
        <source>Release to recognize text</source>
        <translation>離すとテキストを認識します</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>後で通知</translation>
    </message>
    <message>
        <source>Remind Me in 24 Hours</source>
        <translation>24時間後に通知</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Remove %@</source>
        <translation>%@ を削除</translation>
    </message>
    <message>
        <source>Remove Image Host?</source>
        <translation>画像ホストを削除しますか？</translation>
    </message>
    <message>
        <source>Remove Selected from Favorites</source>
        <translation>選択項目をお気に入りから削除</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>お気に入りから削除</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>修復</translation>
    </message>
    <message>
        <source>Repair Connection</source>
        <translation>接続を修復</translation>
    </message>
    <message>
        <source>Representations</source>
        <translation>データ形式</translation>
    </message>
    <message>
        <source>Request is expired, already used, or bound to another agent.</source>
        <translation>リクエストの有効期限が切れているか、使用済みか、別のエージェントに結び付けられています。</translation>
    </message>
    <message>
        <source>Reset Crop</source>
        <translation>切り抜きをリセット</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>復元</translation>
    </message>
    <message>
        <source>Restore All Defaults</source>
        <translation>すべてデフォルトに戻す</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>デフォルトに戻す</translation>
    </message>
    <message>
        <source>Restore Default Actions</source>
        <translation>デフォルトのアクションに戻す</translation>
    </message>
    <message>
        <source>Restore Screenshot Preview</source>
        <translation>スクリーンショットのプレビューを復元</translation>
    </message>
    <message>
        <source>Resume Recording</source>
        <translation>記録を再開</translation>
    </message>
    <message>
        <source>Retention</source>
        <translation>保持</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Retry Upload</source>
        <translation>アップロードを再試行</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Return to the previous app and paste the Quick Panel selection. Quillarbor sends one Ctrl+V, which needs synthetic input (XTEST).</source>
        <translation>直前のアプリに戻り、クイックパネルで選択した項目をペーストします。Quillarbor は Ctrl+V を1回送信するため、合成入力（XTEST）が必要です。</translation>
    </message>
    <message>
        <source>Reverse Direction</source>
        <translation>方向を反転</translation>
    </message>
    <message>
        <source>Review Suggested Redactions</source>
        <translation>墨消しの候補を確認</translation>
    </message>
    <message>
        <source>Review the image before sharing. Detection can miss sensitive information.</source>
        <translation>共有する前に画像を確認してください。検出では機密情報を見落とすことがあります。</translation>
    </message>
    <message>
        <source>Ribbons</source>
        <translation>リボン</translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation>リッチテキスト</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>ローズ</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>右に回転</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>大きな角丸</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>角丸</translation>
    </message>
    <message>
        <source>Sage</source>
        <translation>セージ</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>サンド</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save Editable Project…</source>
        <translation>編集可能なプロジェクトを保存…</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>プリセットを保存</translation>
    </message>
    <message>
        <source>Save Preset…</source>
        <translation>プリセットを保存…</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>プロジェクトを保存</translation>
    </message>
    <message>
        <source>Save and Test Upload</source>
        <translation>保存してアップロードをテスト</translation>
    </message>
    <message>
        <source>Save copied text, images, and files so they remain available later.</source>
        <translation>コピーしたテキスト、画像、ファイルを保存して、後で使えるようにします。</translation>
    </message>
    <message>
        <source>Save to Clipboard History</source>
        <translation>クリップボード履歴に保存</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>保存しました</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>保存…</translation>
    </message>
    <message>
        <source>Screen Recording Permission</source>
        <translation>画面収録の権限</translation>
    </message>
    <message>
        <source>Screen capture needs an X11 session.</source>
        <translation>画面のキャプチャには X11 セッションが必要です。</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>スクリーンショット</translation>
    </message>
    <message>
        <source>Screenshot Tools</source>
        <translation>スクリーンショットツール</translation>
    </message>
    <message>
        <source>Screenshot project (*.quillarborshot)</source>
        <translation>スクリーンショットプロジェクト (*.quillarborshot)</translation>
    </message>
    <message>
        <source>Screenshot shortcuts can be changed in Shortcuts.</source>
        <translation>スクリーンショットのショートカットは「ショートカット」で変更できます。</translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation>スクリーンショット</translation>
    </message>
    <message>
        <source>Scroll Horizontally</source>
        <translation>横スクロールキャプチャ</translation>
    </message>
    <message>
        <source>Scroll Vertically</source>
        <translation>縦スクロールキャプチャ</translation>
    </message>
    <message>
        <source>Scroll slowly, then choose Finish.</source>
        <translation>ゆっくりスクロールしてから「完了」を選択してください。</translation>
    </message>
    <message>
        <source>Scrolling Capture</source>
        <translation>スクロールキャプチャ</translation>
    </message>
    <message>
        <source>Scrolling stopped. Review the image, continue, or finish.</source>
        <translation>スクロールが停止しました。画像を確認して、続けるか完了してください。</translation>
    </message>
    <message>
        <source>Seam</source>
        <translation>つなぎ目</translation>
    </message>
    <message>
        <source>Search Applications</source>
        <translation>アプリケーションを検索</translation>
    </message>
    <message>
        <source>Search Settings</source>
        <translation>設定を検索</translation>
    </message>
    <message>
        <source>Search clipboard history (Ctrl+F)</source>
        <translation>クリップボード履歴を検索 (Ctrl+F)</translation>
    </message>
    <message>
        <source>Search clipboard...</source>
        <translation>クリップボードを検索...</translation>
    </message>
    <message>
        <source>Search complete clipboard history</source>
        <translation>クリップボード履歴全体を検索</translation>
    </message>
    <message>
        <source>Search history</source>
        <translation>履歴を検索</translation>
    </message>
    <message>
        <source>Search index, metadata, and clipboard text.</source>
        <translation>検索インデックス、メタデータ、クリップボードのテキスト。</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Seconds (15–3600)</source>
        <translation>秒（15〜3600）</translation>
    </message>
    <message>
        <source>Secret Access Key</source>
        <translation>シークレットアクセスキー</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Select All Annotations</source>
        <translation>すべての注釈を選択</translation>
    </message>
    <message>
        <source>Select Another Region</source>
        <translation>別の領域を選択</translation>
    </message>
    <message>
        <source>Select Start, then scroll inside the outline</source>
        <translation>「開始」を選択してから、枠内でスクロールしてください</translation>
    </message>
    <message>
        <source>Select a screen region to extract text without saving a screenshot.</source>
        <translation>画面の領域を選択すると、スクリーンショットを保存せずにテキストを抽出します。</translation>
    </message>
    <message>
        <source>Select a screen region to recognize its text and translate it with the service chosen in Settings.</source>
        <translation>画面の領域を選択すると、そのテキストを認識し、設定で選んだサービスで翻訳します。</translation>
    </message>
    <message>
        <source>Select an item to inspect its source and formats.</source>
        <translation>項目を選択すると、そのソースと形式を確認できます。</translation>
    </message>
    <message>
        <source>Select annotations to change their style, or choose a tool to draw.</source>
        <translation>注釈を選択してスタイルを変更するか、ツールを選んで描画してください。</translation>
    </message>
    <message>
        <source>Selected annotation</source>
        <translation>選択した注釈</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>選択項目</translation>
    </message>
    <message>
        <source>Send Backward</source>
        <translation>背面へ移動</translation>
    </message>
    <message>
        <source>Send Full-Quality Originals</source>
        <translation>フル画質の元画像を送信</translation>
    </message>
    <message>
        <source>Send by Email…</source>
        <translation>メールで送信…</translation>
    </message>
    <message>
        <source>Sensitive content</source>
        <translation>機密コンテンツ</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>サービス</translation>
    </message>
    <message>
        <source>Session Token (Optional)</source>
        <translation>セッショントークン（任意）</translation>
    </message>
    <message>
        <source>Set up a translation service in Settings › Text Recognition &amp; Translation.</source>
        <translation>「設定 › 文字認識と翻訳」で翻訳サービスを設定してください。</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Settings for new annotations of this tool.</source>
        <translation>このツールで新しく作成する注釈の設定です。</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>設定...</translation>
    </message>
    <message>
        <source>Setup Failed</source>
        <translation>セットアップに失敗しました</translation>
    </message>
    <message>
        <source>Setup Instructions</source>
        <translation>セットアップ手順</translation>
    </message>
    <message>
        <source>Setup prompt copied</source>
        <translation>セットアップ用プロンプトをコピーしました</translation>
    </message>
    <message>
        <source>Setup prompt copied. Paste it into your agent to continue.</source>
        <translation>セットアップ用プロンプトをコピーしました。続けるには、エージェントにペーストしてください。</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>影</translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation>影の不透明度</translation>
    </message>
    <message>
        <source>Share Originals, Keep History Private</source>
        <translation>元画像は共有し、履歴は非公開に</translation>
    </message>
    <message>
        <source>Share…</source>
        <translation>共有…</translation>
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
        <translation>ショートカット</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Show / Hide Pinned Images</source>
        <translation>固定した画像を表示／非表示</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>詳細を表示</translation>
    </message>
    <message>
        <source>Show Floating Preview</source>
        <translation>フローティングプレビューを表示</translation>
    </message>
    <message>
        <source>Show Inspector</source>
        <translation>インスペクターを表示</translation>
    </message>
    <message>
        <source>Show More</source>
        <translation>さらに表示</translation>
    </message>
    <message>
        <source>Show More Uploads</source>
        <translation>さらにアップロードを表示</translation>
    </message>
    <message>
        <source>Show Quick Panel from any application.</source>
        <translation>どのアプリケーションからでもクイックパネルを表示します。</translation>
    </message>
    <message numerus="yes">
        <source>Show Recent Screenshots (%lld)</source>
        <translation>
            <numerusform>最近のスクリーンショットを表示（%lld）</numerusform>
        </translation>
    </message>
    <message>
        <source>Show Recognized Text Window</source>
        <translation>認識したテキストのウィンドウを表示</translation>
    </message>
    <message>
        <source>Show Screenshot Count in Tray</source>
        <translation>トレイにスクリーンショットの数を表示</translation>
    </message>
    <message>
        <source>Show icon in task bar</source>
        <translation>タスクバーにアイコンを表示</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>ファイルマネージャーで表示</translation>
    </message>
    <message>
        <source>Show source applications</source>
        <translation>コピー元アプリを表示</translation>
    </message>
    <message>
        <source>Show the hidden value</source>
        <translation>隠された値を表示</translation>
    </message>
    <message>
        <source>Show the next part of the text</source>
        <translation>テキストの続きを表示</translation>
    </message>
    <message>
        <source>Show the selected file in the file manager.</source>
        <translation>選択したファイルをファイルマネージャーで表示します。</translation>
    </message>
    <message>
        <source>Showing the first %1 of %2 characters.</source>
        <translation>%2 文字中、最初の %1 文字を表示しています。</translation>
    </message>
    <message>
        <source>Shown as code: the text reads as code rather than Markdown.</source>
        <translation>コードとして表示：このテキストは Markdown ではなくコードと判断されました。</translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation>シャッフル</translation>
    </message>
    <message>
        <source>Sign in to NodeImage with NodeSeek, then copy your API key from its API panel.</source>
        <translation>NodeSeek で NodeImage にサインインし、API パネルから API キーをコピーしてください。</translation>
    </message>
    <message>
        <source>Sign in to an X11 session, or one with XWayland, and start Quillarbor there.</source>
        <translation>X11 セッション、または XWayland を使用するセッションにサインインし、そこで Quillarbor を起動してください。</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>このバージョンをスキップ</translation>
    </message>
    <message>
        <source>Slate</source>
        <translation>スレート</translation>
    </message>
    <message>
        <source>Smart Lossless</source>
        <translation>スマートロスレス</translation>
    </message>
    <message>
        <source>Social</source>
        <translation>ソーシャル</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>ソフト</translation>
    </message>
    <message>
        <source>Soft Chime</source>
        <translation>ソフトチャイム</translation>
    </message>
    <message>
        <source>Soft Tap</source>
        <translation>ソフトタップ</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>ソフトウェアアップデート</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>単色</translation>
    </message>
    <message>
        <source>Solid Redaction</source>
        <translation>塗りつぶしで墨消し</translation>
    </message>
    <message>
        <source>Some clients preserve this marker; original references work even when they do not.</source>
        <translation>このマーカーを保持するクライアントもあります。保持されない場合でも元画像の参照は機能します。</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>サウンド</translation>
    </message>
    <message>
        <source>Sound volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>ソース</translation>
    </message>
    <message>
        <source>Source Application</source>
        <translation>コピー元アプリ</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>スペース</translation>
    </message>
    <message>
        <source>Space + Drag</source>
        <translation>Space + ドラッグ</translation>
    </message>
    <message>
        <source>Spotlight</source>
        <translation>スポットライト</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>拡散</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Start Color</source>
        <translation>開始色</translation>
    </message>
    <message>
        <source>Step Counter</source>
        <translation>番号スタンプ</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>ストレージ</translation>
    </message>
    <message>
        <source>Storage Policy</source>
        <translation>ストレージのポリシー</translation>
    </message>
    <message>
        <source>Storage Usage</source>
        <translation>ストレージの使用状況</translation>
    </message>
    <message>
        <source>Storage used</source>
        <translation>使用中のストレージ</translation>
    </message>
    <message>
        <source>Stored locally</source>
        <translation>ローカルに保存</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>線の太さ</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>スタイル</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>スタイル</translation>
    </message>
    <message>
        <source>Suggest Background Color</source>
        <translation>背景色を提案</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>サンセット</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>System Language</source>
        <translation>システムの言語</translation>
    </message>
    <message>
        <source>System Permissions</source>
        <translation>システムの権限</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Tapered Arrow</source>
        <translation>先細り矢印</translation>
    </message>
    <message>
        <source>Technical Details</source>
        <translation>技術的な詳細</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>テスト</translation>
    </message>
    <message>
        <source>Test Image</source>
        <translation>テスト画像</translation>
    </message>
    <message>
        <source>Test Translation</source>
        <translation>翻訳をテスト</translation>
    </message>
    <message>
        <source>Test upload succeeded</source>
        <translation>テストアップロードに成功しました</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Text Background</source>
        <translation>テキストの背景</translation>
    </message>
    <message>
        <source>Text Recognition</source>
        <translation>文字認識</translation>
    </message>
    <message>
        <source>Text Recognition &amp; Translation</source>
        <translation>文字認識と翻訳</translation>
    </message>
    <message>
        <source>Text Size</source>
        <translation>文字サイズ</translation>
    </message>
    <message>
        <source>Text copied to clipboard</source>
        <translation>テキストをクリップボードにコピーしました</translation>
    </message>
    <message>
        <source>Text recognition failed. Try again.</source>
        <translation>文字認識に失敗しました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Text recognition is not available. Install the Tesseract language data and try again.</source>
        <translation>文字認識を利用できません。Tesseract の言語データをインストールしてから、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Text recognition took too long. Try again with this image or select a smaller area.</source>
        <translation>文字認識に時間がかかりすぎました。この画像でもう一度試すか、より小さい範囲を選択してください。</translation>
    </message>
    <message>
        <source>Text recognition was interrupted. Try again.</source>
        <translation>文字認識が中断されました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>テクスチャ</translation>
    </message>
    <message>
        <source>That shortcut is already in use.</source>
        <translation>そのショートカットはすでに使用されています。</translation>
    </message>
    <message>
        <source>That shortcut is assigned to another Quillarbor action.</source>
        <translation>そのショートカットは Quillarbor の別のアクションに割り当てられています。</translation>
    </message>
    <message>
        <source>The Quick Panel shortcut could not be registered. Choose another shortcut in Settings.</source>
        <translation>クイックパネルのショートカットを登録できませんでした。設定で別のショートカットを選択してください。</translation>
    </message>
    <message>
        <source>The Quillarbor pairing request timed out.</source>
        <translation>Quillarbor のペアリングのリクエストがタイムアウトしました。</translation>
    </message>
    <message>
        <source>The Quillarbor pairing request was denied.</source>
        <translation>Quillarbor のペアリングのリクエストが拒否されました。</translation>
    </message>
    <message>
        <source>The X server&apos;s %@ extension</source>
        <translation>X サーバーの %@ 拡張機能</translation>
    </message>
    <message>
        <source>The answer was too large to read.</source>
        <translation>応答が大きすぎて読み取れませんでした。</translation>
    </message>
    <message>
        <source>The approval could not be saved.</source>
        <translation>承認を保存できませんでした。</translation>
    </message>
    <message>
        <source>The capture overlay could not take the keyboard. Close the window holding it and try again.</source>
        <translation>キャプチャ用オーバーレイがキーボードを取得できませんでした。キーボードを占有しているウィンドウを閉じて、もう一度お試しください。</translation>
    </message>
    <message>
        <source>The capture was interrupted because a display changed.</source>
        <translation>ディスプレイが変更されたため、キャプチャが中断されました。</translation>
    </message>
    <message>
        <source>The clipboard does not contain an image.</source>
        <translation>クリップボードに画像がありません。</translation>
    </message>
    <message>
        <source>The connection configuration could not be read.</source>
        <translation>接続の構成を読み込めませんでした。</translation>
    </message>
    <message>
        <source>The connection to the translation service broke off. Try again.</source>
        <translation>翻訳サービスとの接続が切断されました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>The denial could not be saved.</source>
        <translation>拒否を保存できませんでした。</translation>
    </message>
    <message>
        <source>The disk that holds the history is read-only.</source>
        <translation>履歴を保存しているディスクは読み取り専用です。</translation>
    </message>
    <message>
        <source>The downloaded update does not match its SHA-256 checksum, so it was not installed.</source>
        <translation>ダウンロードしたアップデートが SHA-256 チェックサムと一致しないため、インストールしませんでした。</translation>
    </message>
    <message>
        <source>The downloaded update is not the size the update information gives, so it was not installed.</source>
        <translation>ダウンロードしたアップデートのサイズがアップデート情報と一致しないため、インストールしませんでした。</translation>
    </message>
    <message>
        <source>The existing quillarbor registration is not managed by Quillarbor.</source>
        <translation>既存の quillarbor の登録は Quillarbor の管理対象ではありません。</translation>
    </message>
    <message>
        <source>The file couldn’t be saved.</source>
        <translation>ファイルを保存できませんでした。</translation>
    </message>
    <message>
        <source>The full-resolution image is unavailable.</source>
        <translation>フル解像度の画像を利用できません。</translation>
    </message>
    <message>
        <source>The global shortcut works while Quillarbor is running, even when another app is active.</source>
        <translation>グローバルショートカットは、Quillarbor の実行中であれば、別のアプリがアクティブでも機能します。</translation>
    </message>
    <message>
        <source>The host closed the connection.</source>
        <translation>ホストが接続を閉じました。</translation>
    </message>
    <message>
        <source>The host did not return a valid image URL. Check your upload history before retrying.</source>
        <translation>ホストから有効な画像 URL が返されませんでした。再試行する前にアップロード履歴を確認してください。</translation>
    </message>
    <message>
        <source>The host name could not be found.</source>
        <translation>ホスト名が見つかりませんでした。</translation>
    </message>
    <message>
        <source>The host refused the connection.</source>
        <translation>ホストが接続を拒否しました。</translation>
    </message>
    <message>
        <source>The host&apos;s certificate could not be verified.</source>
        <translation>ホストの証明書を検証できませんでした。</translation>
    </message>
    <message>
        <source>The image could not be read for the upload.</source>
        <translation>アップロード用に画像を読み込めませんでした。</translation>
    </message>
    <message>
        <source>The image could not be rendered.</source>
        <translation>画像をレンダリングできませんでした。</translation>
    </message>
    <message>
        <source>The image exceeds the host&apos;s upload limit. Choose compression in Image Hosting settings.</source>
        <translation>画像がホストのアップロード上限を超えています。画像ホスティングの設定で圧縮を選択してください。</translation>
    </message>
    <message>
        <source>The image host could not be reached. Check your connection and try again.</source>
        <translation>画像ホストに接続できませんでした。接続を確認して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>The image host did not answer in time. Check your upload history before retrying.</source>
        <translation>画像ホストが時間内に応答しませんでした。再試行する前にアップロード履歴を確認してください。</translation>
    </message>
    <message>
        <source>The image host rejected the request. Check your upload history before retrying.</source>
        <translation>画像ホストがリクエストを拒否しました。再試行する前にアップロード履歴を確認してください。</translation>
    </message>
    <message>
        <source>The image host&apos;s quota or rate limit was reached. Try again later.</source>
        <translation>画像ホストの容量制限またはレート制限に達しました。後でもう一度お試しください。</translation>
    </message>
    <message>
        <source>The installed MCP server or prompt hook failed its health check.</source>
        <translation>インストールした MCP サーバーまたはプロンプトフックがヘルスチェックに失敗しました。</translation>
    </message>
    <message>
        <source>The item could not be placed on the clipboard.</source>
        <translation>項目をクリップボードに置けませんでした。</translation>
    </message>
    <message>
        <source>The limit applies only to active non-favorite history. Recently Deleted, favorites, screenshot projects and the database are separate.</source>
        <translation>上限はお気に入り以外の有効な履歴にのみ適用されます。「最近削除した項目」、お気に入り、スクリーンショットプロジェクト、データベースは別扱いです。</translation>
    </message>
    <message>
        <source>The operation failed.</source>
        <translation>操作に失敗しました。</translation>
    </message>
    <message>
        <source>The original image could not be read.</source>
        <translation>元画像を読み込めませんでした。</translation>
    </message>
    <message>
        <source>The pairing request could not be saved.</source>
        <translation>ペアリングのリクエストを保存できませんでした。</translation>
    </message>
    <message>
        <source>The path could not be placed on the clipboard.</source>
        <translation>パスをクリップボードに置けませんでした。</translation>
    </message>
    <message>
        <source>The preview could not be shown: %1</source>
        <translation>プレビューを表示できませんでした：%1</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>プリンターを開始できませんでした。</translation>
    </message>
    <message>
        <source>The printer stopped before the last page.</source>
        <translation>最後のページの前にプリンターが停止しました。</translation>
    </message>
    <message>
        <source>The private local folder containing history data.</source>
        <translation>履歴データを保存する非公開のローカルフォルダー。</translation>
    </message>
    <message>
        <source>The prompt event did not arrive in time.</source>
        <translation>プロンプトイベントが時間内に届きませんでした。</translation>
    </message>
    <message>
        <source>The prompt event is too large.</source>
        <translation>プロンプトイベントが大きすぎます。</translation>
    </message>
    <message>
        <source>The prompt&apos;s images could not be identified in time.</source>
        <translation>プロンプトの画像を時間内に識別できませんでした。</translation>
    </message>
    <message>
        <source>The public image URL must allow viewing without signing in. It is separate from the upload endpoint.</source>
        <translation>公開画像 URL は、サインインせずに閲覧できる必要があります。アップロード用のエンドポイントとは別です。</translation>
    </message>
    <message>
        <source>The relative path could not be copied.</source>
        <translation>相対パスをコピーできませんでした。</translation>
    </message>
    <message>
        <source>The repaired MCP server failed its health check.</source>
        <translation>修復した MCP サーバーがヘルスチェックに失敗しました。</translation>
    </message>
    <message>
        <source>The saved credentials will be removed. Uploaded images will remain on the host.</source>
        <translation>保存された認証情報は削除されます。アップロードした画像はホストに残ります。</translation>
    </message>
    <message>
        <source>The screen image could not be read.</source>
        <translation>画面の画像を読み取れませんでした。</translation>
    </message>
    <message>
        <source>The screenshot could not be copied.</source>
        <translation>スクリーンショットをコピーできませんでした。</translation>
    </message>
    <message>
        <source>The screenshot could not be rendered.</source>
        <translation>スクリーンショットをレンダリングできませんでした。</translation>
    </message>
    <message>
        <source>The screenshot could not be shared: %1</source>
        <translation>スクリーンショットを共有できませんでした：%1</translation>
    </message>
    <message>
        <source>The screenshot shortcut is in use. Choose another shortcut in Settings.</source>
        <translation>スクリーンショットのショートカットは使用中です。設定で別のショートカットを選択してください。</translation>
    </message>
    <message>
        <source>The selected application does not have a desktop-file id.</source>
        <translation>選択したアプリケーションには desktop-file id がありません。</translation>
    </message>
    <message>
        <source>The selected items use different tools.</source>
        <translation>選択した項目はそれぞれ異なるツールを使用しています。</translation>
    </message>
    <message>
        <source>The selected shortcut could not be registered.</source>
        <translation>選択したショートカットを登録できませんでした。</translation>
    </message>
    <message>
        <source>The selected window changed. Return to it and click Start, or scroll manually.</source>
        <translation>選択したウィンドウが変わりました。そのウィンドウに戻って「開始」をクリックするか、手動でスクロールしてください。</translation>
    </message>
    <message>
        <source>The text could not be placed on the clipboard.</source>
        <translation>テキストをクリップボードに置けませんでした。</translation>
    </message>
    <message>
        <source>The total number of entries currently in your library.</source>
        <translation>現在ライブラリにある項目の総数です。</translation>
    </message>
    <message>
        <source>The transfer failed.</source>
        <translation>転送に失敗しました。</translation>
    </message>
    <message>
        <source>The translation service could not be reached. Try again.</source>
        <translation>翻訳サービスに接続できませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>The translation service did not answer in time. Try again.</source>
        <translation>翻訳サービスが時間内に応答しませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>The translation service returned no text. Try again.</source>
        <translation>翻訳サービスからテキストが返されませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>The update archive could not be read: %@</source>
        <translation>アップデートのアーカイブを読み込めませんでした：%@</translation>
    </message>
    <message>
        <source>The update archive holds too many entries.</source>
        <translation>アップデートのアーカイブに含まれる項目が多すぎます。</translation>
    </message>
    <message>
        <source>The update archive holds version %@ instead of %@.</source>
        <translation>アップデートのアーカイブに含まれているのはバージョン %@ です（想定されるバージョンは %@ です）。</translation>
    </message>
    <message>
        <source>The update archive is damaged: %@</source>
        <translation>アップデートのアーカイブが破損しています：%@</translation>
    </message>
    <message>
        <source>The update archive is not a complete Quillarbor release, so it was not installed.</source>
        <translation>アップデートのアーカイブが Quillarbor の完全なリリースではないため、インストールしませんでした。</translation>
    </message>
    <message>
        <source>The update archive unpacks to too much data.</source>
        <translation>アップデートのアーカイブを展開するとデータ量が多すぎます。</translation>
    </message>
    <message>
        <source>The update could not be downloaded: %@</source>
        <translation>アップデートをダウンロードできませんでした：%@</translation>
    </message>
    <message>
        <source>The update could not be installed: %@: %@</source>
        <translation>アップデートをインストールできませんでした：%@: %@</translation>
    </message>
    <message>
        <source>The update could not be saved: %@</source>
        <translation>アップデートを保存できませんでした：%@</translation>
    </message>
    <message>
        <source>The update could not be unpacked: %@: %@</source>
        <translation>アップデートを展開できませんでした：%@: %@</translation>
    </message>
    <message>
        <source>The update failed</source>
        <translation>アップデートに失敗しました</translation>
    </message>
    <message>
        <source>The update information could not be read.</source>
        <translation>アップデート情報を読み込めませんでした。</translation>
    </message>
    <message>
        <source>The update information is larger than 1 MiB.</source>
        <translation>アップデート情報が 1 MiB を超えています。</translation>
    </message>
    <message>
        <source>The update information is not signed by Quillarbor&apos;s developers, so it was ignored.</source>
        <translation>アップデート情報に Quillarbor の開発者による署名がないため、無視しました。</translation>
    </message>
    <message>
        <source>The update information is older than information Quillarbor received before, so it was ignored.</source>
        <translation>アップデート情報が、Quillarbor が以前に受け取った情報よりも古いため、無視しました。</translation>
    </message>
    <message>
        <source>The update is installed when Quillarbor quits. Relaunch now to start using it.</source>
        <translation>アップデートは Quillarbor の終了時にインストールされます。今すぐ使い始めるには再起動してください。</translation>
    </message>
    <message>
        <source>The update server answered with status %@.</source>
        <translation>アップデートサーバーがステータス %@ を返しました。</translation>
    </message>
    <message>
        <source>The update server could not be reached: %@</source>
        <translation>アップデートサーバーに接続できませんでした：%@</translation>
    </message>
    <message>
        <source>The update server did not answer over a secure connection (HTTPS), so nothing was downloaded.</source>
        <translation>アップデートサーバーが安全な接続（HTTPS）で応答しなかったため、何もダウンロードしませんでした。</translation>
    </message>
    <message>
        <source>The update server did not answer within 30 seconds.</source>
        <translation>アップデートサーバーが30秒以内に応答しませんでした。</translation>
    </message>
    <message>
        <source>The update server sent a larger file than the update information gives.</source>
        <translation>アップデートサーバーから、アップデート情報に記載されたサイズより大きいファイルが送られてきました。</translation>
    </message>
    <message>
        <source>The update server stopped answering for 30 seconds.</source>
        <translation>アップデートサーバーからの応答が途中で30秒間途絶えました。</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a file with set-id bits (&quot;%@&quot;).</source>
        <translation>アップデートをインストールしませんでした：アーカイブに set-id ビットが設定されたファイルが含まれています（「%@」）。</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a path that leads outside its folder (&quot;%@&quot;).</source>
        <translation>アップデートをインストールしませんでした：アーカイブにフォルダーの外を指すパスが含まれています（「%@」）。</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a path through a file (&quot;%@&quot;).</source>
        <translation>アップデートをインストールしませんでした：アーカイブにファイルを経由するパスが含まれています（「%@」）。</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds an entry that is not a plain file or folder (&quot;%@&quot;).</source>
        <translation>アップデートをインストールしませんでした：アーカイブに通常のファイルでもフォルダーでもない項目が含まれています（「%@」）。</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds the same path twice (&quot;%@&quot;).</source>
        <translation>アップデートをインストールしませんでした：アーカイブに同じパスが2回含まれています（「%@」）。</translation>
    </message>
    <message>
        <source>The update&apos;s program is not executable.</source>
        <translation>アップデートのプログラムに実行権限がありません。</translation>
    </message>
    <message>
        <source>There is nothing to print.</source>
        <translation>印刷するものがありません。</translation>
    </message>
    <message>
        <source>These items will be removed from this library and cannot be restored.</source>
        <translation>これらの項目はこのライブラリから削除され、復元できなくなります。</translation>
    </message>
    <message>
        <source>This connection will be able to search saved clipboard text and file paths. Other connections keep their own permissions.</source>
        <translation>この接続では、保存されたクリップボードのテキストとファイルパスを検索できるようになります。他の接続の権限はそのままです。</translation>
    </message>
    <message>
        <source>This copy of Quillarbor is managed by your system. Update it through your package manager.</source>
        <translation>この Quillarbor はシステムによって管理されています。パッケージマネージャーでアップデートしてください。</translation>
    </message>
    <message>
        <source>This copy of Quillarbor was not installed from a Quillarbor release folder of your own, so it cannot replace itself. Update it through your package manager.</source>
        <translation>この Quillarbor は、あなた自身の Quillarbor リリースフォルダーからインストールされたものではないため、自身を置き換えることができません。パッケージマネージャーでアップデートしてください。</translation>
    </message>
    <message>
        <source>This document cannot be previewed: the preview engine could not be loaded.</source>
        <translation>この文書はプレビューできません：プレビューエンジンを読み込めませんでした。</translation>
    </message>
    <message>
        <source>This grants access only to exactly matched images in the current prompt and allows copies into its current workspace. Clipboard history search remains off.</source>
        <translation>現在のプロンプトに完全に一致した画像へのアクセスと、現在のワークスペースへのコピーだけを許可します。クリップボード履歴の検索はオフのままです。</translation>
    </message>
    <message>
        <source>This image format cannot be uploaded without losing quality or animation. Choose another host or format.</source>
        <translation>この画像形式は、画質やアニメーションを失わずにアップロードできません。別のホストまたは形式を選択してください。</translation>
    </message>
    <message>
        <source>This image format is not supported.</source>
        <translation>この画像形式には対応していません。</translation>
    </message>
    <message>
        <source>This image is too large. Export a smaller area or separate sections.</source>
        <translation>この画像は大きすぎます。より小さい範囲をエクスポートするか、セクションに分けてください。</translation>
    </message>
    <message>
        <source>This image project is invalid or too large.</source>
        <translation>この画像プロジェクトは無効か、大きすぎます。</translation>
    </message>
    <message>
        <source>This revokes the local credential. Remove the copied Quillarbor configuration from your client separately. Other connections are unaffected.</source>
        <translation>ローカル認証情報を取り消します。コピーした Quillarbor の構成は、クライアントから別途削除してください。他の接続には影響しません。</translation>
    </message>
    <message>
        <source>This text could not be rendered, so it is shown as plain text.</source>
        <translation>このテキストはレンダリングできなかったため、プレーンテキストとして表示しています。</translation>
    </message>
    <message>
        <source>This text is no longer in the history.</source>
        <translation>このテキストはもう履歴にありません。</translation>
    </message>
    <message>
        <source>Tints</source>
        <translation>ティント</translation>
    </message>
    <message>
        <source>Toggle Favorite</source>
        <translation>お気に入りを切り替え</translation>
    </message>
    <message>
        <source>Toggle Inspector</source>
        <translation>インスペクターの表示を切り替え</translation>
    </message>
    <message>
        <source>Tool keys work on the canvas. Text fields keep normal typing.</source>
        <translation>ツールのキーはキャンバス上で機能します。テキストフィールドでは通常どおり入力できます。</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>ツールバー</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>ツール</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>翻訳</translation>
    </message>
    <message>
        <source>Translate Into</source>
        <translation>翻訳先の言語</translation>
    </message>
    <message>
        <source>Translating…</source>
        <translation>翻訳しています…</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>翻訳</translation>
    </message>
    <message>
        <source>Translation Result</source>
        <translation>翻訳結果</translation>
    </message>
    <message>
        <source>Translation Service</source>
        <translation>翻訳サービス</translation>
    </message>
    <message>
        <source>Translation copied to clipboard</source>
        <translation>翻訳をクリップボードにコピーしました</translation>
    </message>
    <message>
        <source>Translation failed (%d).</source>
        <translation>翻訳に失敗しました（%d）。</translation>
    </message>
    <message>
        <source>Translation failed (%d): %@</source>
        <translation>翻訳に失敗しました（%d）：%@</translation>
    </message>
    <message>
        <source>Translation is not available in this version of Quillarbor.</source>
        <translation>このバージョンの Quillarbor では翻訳を利用できません。</translation>
    </message>
    <message>
        <source>Translucent Quick Panel</source>
        <translation>半透明のクイックパネル</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Try a different word or filter.</source>
        <translation>別の語句かフィルターをお試しください。</translation>
    </message>
    <message>
        <source>Try another search or filter.</source>
        <translation>別の検索語かフィルターをお試しください。</translation>
    </message>
    <message>
        <source>Turn off to capture Quillarbor windows. Capture controls are always excluded.</source>
        <translation>オフにすると Quillarbor のウィンドウもキャプチャします。キャプチャ用のコントロールは常に除外されます。</translation>
    </message>
    <message>
        <source>Turn on the %@ extension in the X server&apos;s configuration.</source>
        <translation>X サーバーの構成で %@ 拡張機能を有効にしてください。</translation>
    </message>
    <message>
        <source>Turn on “Launch at login” in Quillarbor&apos;s General settings.</source>
        <translation>Quillarbor の「一般」設定で「ログイン時に起動」をオンにしてください。</translation>
    </message>
    <message>
        <source>Type shortcut</source>
        <translation>ショートカットを入力</translation>
    </message>
    <message>
        <source>Type to search. Tab enters results, arrow keys select, Return pastes, and Space previews. Right-click a card for its actions.</source>
        <translation>入力して検索します。Tab キーで結果に移動し、矢印キーで選択、Enter キーでペースト、Space キーでプレビューします。カードを右クリックするとアクションを表示します。</translation>
    </message>
    <message>
        <source>UU Remote</source>
        <translation>UU Remote</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>利用不可</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Undo Section</source>
        <translation>セクションを元に戻す</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>グループ解除</translation>
    </message>
    <message>
        <source>Universal MCP</source>
        <translation>汎用 MCP</translation>
    </message>
    <message>
        <source>Universal MCP · manual invocation</source>
        <translation>汎用 MCP · 手動で呼び出し</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Unknown App</source>
        <translation>不明なアプリ</translation>
    </message>
    <message>
        <source>Unknown command %@.</source>
        <translation>不明なコマンド %@ です。</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>無制限</translation>
    </message>
    <message>
        <source>Unlock Annotation</source>
        <translation>注釈のロックを解除</translation>
    </message>
    <message>
        <source>Unlock Pinned Images</source>
        <translation>固定した画像のロックを解除</translation>
    </message>
    <message>
        <source>Unlock position</source>
        <translation>位置のロックを解除</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>アップデートがあります</translation>
    </message>
    <message>
        <source>Update this connection without pairing again or changing its permissions.</source>
        <translation>再度ペアリングしたり権限を変更したりせずに、この接続を更新します。</translation>
    </message>
    <message>
        <source>Updates are not available in this build of Quillarbor.</source>
        <translation>この Quillarbor のビルドではアップデートを利用できません。</translation>
    </message>
    <message>
        <source>Updates are not available: the update feed address is not HTTPS.</source>
        <translation>アップデートを利用できません：アップデートフィードのアドレスが HTTPS ではありません。</translation>
    </message>
    <message>
        <source>Updates are not available: this build of Quillarbor carries no update feed address or signing key.</source>
        <translation>アップデートを利用できません：この Quillarbor のビルドには、アップデートフィードのアドレスも署名鍵も含まれていません。</translation>
    </message>
    <message>
        <source>Updates are not checked while Quillarbor runs in test mode.</source>
        <translation>Quillarbor がテストモードで実行中は、アップデートを確認しません。</translation>
    </message>
    <message>
        <source>Updating image…</source>
        <translation>画像を更新しています…</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>アップロード</translation>
    </message>
    <message>
        <source>Upload Format</source>
        <translation>アップロード形式</translation>
    </message>
    <message>
        <source>Upload History</source>
        <translation>アップロード履歴</translation>
    </message>
    <message>
        <source>Upload Image</source>
        <translation>画像をアップロード</translation>
    </message>
    <message>
        <source>Upload Preferences</source>
        <translation>アップロードの設定</translation>
    </message>
    <message>
        <source>Upload access denied. Check your credentials and bucket permissions.</source>
        <translation>アップロードのアクセスが拒否されました。認証情報とバケットの権限を確認してください。</translation>
    </message>
    <message>
        <source>Upload complete</source>
        <translation>アップロードが完了しました</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>アップロードに失敗しました</translation>
    </message>
    <message>
        <source>Upload interrupted. Check your upload history before retrying.</source>
        <translation>アップロードが中断されました。再試行する前にアップロード履歴を確認してください。</translation>
    </message>
    <message>
        <source>Upload selected images directly to your own image hosting account.</source>
        <translation>選択した画像を、自分の画像ホスティングアカウントに直接アップロードします。</translation>
    </message>
    <message>
        <source>Upload to</source>
        <translation>アップロード先:</translation>
    </message>
    <message>
        <source>Upload to Image Host</source>
        <translation>画像ホストにアップロード</translation>
    </message>
    <message>
        <source>Upload to Image Host…</source>
        <translation>画像ホストにアップロード…</translation>
    </message>
    <message>
        <source>Uploaded images will remain on the host.</source>
        <translation>アップロードした画像はホストに残ります。</translation>
    </message>
    <message>
        <source>Uploaded, but the public image URL could not be verified. Check the public domain and access settings.</source>
        <translation>アップロードしましたが、公開画像 URL を確認できませんでした。公開ドメインとアクセス設定を確認してください。</translation>
    </message>
    <message>
        <source>Uploaded; check image link</source>
        <translation>アップロード済み。画像のリンクを確認してください</translation>
    </message>
    <message>
        <source>Uploading…</source>
        <translation>アップロードしています…</translation>
    </message>
    <message>
        <source>Uploads a small sample image to your host. It remains there until you delete it on the host&apos;s website.</source>
        <translation>小さなサンプル画像をホストにアップロードします。画像はホストのウェブサイトで削除するまで残ります。</translation>
    </message>
    <message>
        <source>Usage against the current non-favorite storage limit.</source>
        <translation>現在のお気に入り以外のストレージ上限に対する使用量です。</translation>
    </message>
    <message>
        <source>Usage: %@</source>
        <translation>使い方: %@</translation>
    </message>
    <message>
        <source>Use 0 for free sizing. Release the mouse to capture; Escape cancels.</source>
        <translation>0 にするとサイズは自由になります。マウスボタンを離すとキャプチャし、Esc キーでキャンセルします。</translation>
    </message>
    <message>
        <source>Use Copy Original Image Reference on an image, then paste into your agent. It reads only those exact originals. Full clipboard history is a separate permission.</source>
        <translation>画像に対して「元画像の参照をコピー」を使用し、エージェントにペーストしてください。エージェントはその元画像だけを読み込みます。クリップボード履歴全体へのアクセスは別の権限です。</translation>
    </message>
    <message>
        <source>Use PNG</source>
        <translation>PNG を使用</translation>
    </message>
    <message>
        <source>Use Workspace</source>
        <translation>このワークスペースを使用</translation>
    </message>
    <message>
        <source>Use compact history rows</source>
        <translation>履歴の行をコンパクトに表示</translation>
    </message>
    <message>
        <source>Use the system appearance or keep Quillarbor light or dark.</source>
        <translation>システムの外観に合わせるか、Quillarbor を常にライトまたはダークにします。</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>使用回数</translation>
    </message>
    <message>
        <source>Used for automatic paste and automatic scrolling. Manual copying and scrolling remain available.</source>
        <translation>自動ペーストと自動スクロールに使用します。手動でのコピーとスクロールは引き続き使用できます。</translation>
    </message>
    <message>
        <source>Used for screenshots and screen text recognition. Images are processed on this computer.</source>
        <translation>スクリーンショットと画面の文字認識に使用します。画像はこのコンピューター上で処理されます。</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Version %@ available</source>
        <translation>バージョン %@ が利用可能</translation>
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
        <translation>ビビッド</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>元画像を表示</translation>
    </message>
    <message>
        <source>View update %@</source>
        <translation>アップデート %@ を表示</translation>
    </message>
    <message>
        <source>Violet Glow</source>
        <translation>バイオレットグロー</translation>
    </message>
    <message>
        <source>Waiting for a stable overlap. Scroll slowly or pause animations.</source>
        <translation>安定した重なりを待っています。ゆっくりスクロールするか、アニメーションを一時停止してください。</translation>
    </message>
    <message>
        <source>Wallpaper</source>
        <translation>壁紙</translation>
    </message>
    <message>
        <source>Warm Paper</source>
        <translation>ウォームペーパー</translation>
    </message>
    <message>
        <source>Water Drop</source>
        <translation>水滴</translation>
    </message>
    <message>
        <source>Waves</source>
        <translation>波</translation>
    </message>
    <message>
        <source>WebP Compression</source>
        <translation>WebP 圧縮</translation>
    </message>
    <message>
        <source>When hidden, use the tray icon or shortcut. Open image editors temporarily keep Quillarbor in the task bar and the window switcher.</source>
        <translation>非表示のときは、トレイアイコンまたはショートカットを使用します。画像エディターを開いている間は、Quillarbor が一時的にタスクバーとウィンドウスイッチャーに表示されます。</translation>
    </message>
    <message>
        <source>When off, a new screenshot or image opens in place of the editor already on screen. Earlier images stay in Recent Images.</source>
        <translation>オフの場合、新しいスクリーンショットや画像は、画面上にある既存のエディターに置き換わって開きます。前の画像は「最近の画像」に残ります。</translation>
    </message>
    <message>
        <source>Where matched source files are copied for connected agents.</source>
        <translation>接続されたエージェント用に、一致したソースファイルをコピーする場所です。</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Window Outline</source>
        <translation>ウィンドウの輪郭線</translation>
    </message>
    <message>
        <source>Window Shadow</source>
        <translation>ウィンドウの影</translation>
    </message>
    <message>
        <source>Wood Tap</source>
        <translation>ウッドタップ</translation>
    </message>
    <message>
        <source>Workspace</source>
        <translation>ワークスペース</translation>
    </message>
    <message>
        <source>Workspace updated</source>
        <translation>ワークスペースを更新しました</translation>
    </message>
    <message>
        <source>X Post</source>
        <translation>X の投稿</translation>
    </message>
    <message>
        <source>YouTube Thumbnail</source>
        <translation>YouTube サムネイル</translation>
    </message>
    <message>
        <source>Your open screenshots were kept. Save them, then quit again.</source>
        <translation>開いているスクリーンショットはそのままです。保存してから、もう一度終了してください。</translation>
    </message>
    <message>
        <source>Your text</source>
        <translation>テキストを入力</translation>
    </message>
    <message>
        <source>You’re up to date!</source>
        <translation>最新の状態です！</translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>0 KB</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Zoom In Canvas</source>
        <translation>キャンバスを拡大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Zoom Out Canvas</source>
        <translation>キャンバスを縮小</translation>
    </message>
    <message numerus="yes">
        <source>and %lld more</source>
        <translation>
            <numerusform>他 %lld 件</numerusform>
        </translation>
    </message>
    <message>
        <source>byte</source>
        <translation>バイト</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>バイト</translation>
    </message>
    <message>
        <source>check the agent&apos;s connection (%@ for one JSON line);</source>
        <translation>エージェントの接続を確認します（%@ で JSON を 1 行出力）。</translation>
    </message>
    <message>
        <source>exits with status 1 when a part is unavailable</source>
        <translation>利用できない部分があると終了ステータス 1 で終了します</translation>
    </message>
    <message>
        <source>it holds no picture this application reads</source>
        <translation>このアプリケーションが読み取れる画像が含まれていません</translation>
    </message>
    <message>
        <source>pair the agent with Quillarbor and install its integration</source>
        <translation>エージェントを Quillarbor とペアリングし、連携をインストールします</translation>
    </message>
    <message>
        <source>pointer and selections</source>
        <translation>ポインターと選択</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>quillarborctl did not finish in time.</source>
        <translation>quillarborctl が時間内に終了しませんでした。</translation>
    </message>
    <message>
        <source>quillarborctl must run from the Quillarbor app bundle.</source>
        <translation>quillarborctl は Quillarbor のインストール先から実行する必要があります。</translation>
    </message>
    <message>
        <source>reinstall the agent&apos;s integration for the helpers beside this program</source>
        <translation>このプログラムと同じ場所のヘルパーでエージェントの連携を再インストールします</translation>
    </message>
    <message>
        <source>remove the agent&apos;s integration</source>
        <translation>エージェントの連携を削除します</translation>
    </message>
    <message>
        <source>screen layout</source>
        <translation>画面レイアウト</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>このテキストを表示します</translation>
    </message>
    <message>
        <source>synthetic keys</source>
        <translation>合成キー入力</translation>
    </message>
    <message>
        <source>the archive reader</source>
        <translation>アーカイブ読み取り機能</translation>
    </message>
    <message>
        <source>the file is missing or not a regular file</source>
        <translation>ファイルが存在しないか、通常のファイルではありません</translation>
    </message>
    <message>
        <source>the image reader is not installed</source>
        <translation>画像の読み込み機能がインストールされていません</translation>
    </message>
    <message>
        <source>the same as %@</source>
        <translation>%@ と同じです</translation>
    </message>
    <message>
        <source>window images</source>
        <translation>ウィンドウ画像</translation>
    </message>
    <message>
        <source>© Wynmora. Quillarbor keeps your history on this computer.</source>
        <translation>© Wynmora. Quillarbor は履歴をこのコンピューターに保存します。</translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
</context>
</TS>
