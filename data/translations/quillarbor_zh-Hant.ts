<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="en">
<context>
    <name>Quillarbor</name>
    <message>
        <source> to connect?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%lld</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld items</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld minutes</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld px</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld seconds</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld selected</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld times</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld × %lld px</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%llds</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 GiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10 GiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 GiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>512 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A built-in preset cannot be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A collapsed Recent Screenshots bar leaves the corner after a few idle seconds, so it never covers other apps&apos; buttons. Point at the edge handle to open it, or drag the handle along either screen edge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A credential could not be created. Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version of Quillarbor is available!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A private, native clipboard library that keeps the original source within reach.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API Base URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Accent Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access Key ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accessibility Permission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active non-favorite history, with shared files counted once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actual Pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Another Agent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Image Host…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Image…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Selected to Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add an application to keep its clipboard changes out of history.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add another application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add or remove selected items from Favorites.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add source metadata to image attachments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add this configuration to your local MCP client.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced Connection Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After Collapsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agent Connections</source>
        <translation>代理程式連線</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align &amp; Distribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Accessibility, then click Start. You can also turn off Auto Scroll and scroll manually.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow History Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Quillarbor to launch when you sign in to this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Screen Recording in System Settings to take screenshots.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow access only to exact images shared by an attachment or original reference.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow access to complete clipboard history?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow the agent to search clipboard text, metadata, and file paths.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An X11 display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An autostart entry for Quillarbor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animate tray icon when a copy is saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annotation color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any local MCP client can use a custom connection. Exported settings do not prove that a client is connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App language</source>
        <translation>App 語言</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外觀</translation>
    </message>
    <message>
        <source>Application Could Not Be Excluded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply After Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Redactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attach a private source marker when supported by the destination app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authorized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Scroll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-hide Previews</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Scrolling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic scrolling paused. Click Start to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically download and install updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically ignore clipboard changes from recognized password managers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically preview large images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Awaiting Approval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back to Quillarbor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Corners</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance Spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balancing content…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bit-exact representation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blur Strength</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bring Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bucket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By default, screenshots show a preview, save to history and copy to the clipboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>記錄</translation>
    </message>
    <message>
        <source>Capture Active Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture All Displays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture Area…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture Previous Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture Screen…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture Window…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture and edit images from any application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Capture in %lld…</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Capture was interrupted. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Captured. Continue scrolling or finish.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card Context Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes apply immediately throughout Quillarbor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes apply to the selected annotations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check daily and let you choose when to install a new version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check the app, MCP service, and the client&apos;s actual connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check the endpoint, bucket, region and public image URL. HTTPS is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking image link…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an application installed on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the agent workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the frame and fill around the image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose your client, not your model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classic Arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Local Upload History?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Local Upload History…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Non-Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear non-favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clearing local history does not delete images from the host. Manage remote images on the host&apos;s website.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Start to capture automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click a preview, then press Space to view it larger. Drag to other apps or swipe toward the screen edge to dismiss.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click a text block or drag over text · Esc cancels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to add text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to recognize this text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard History Is Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close All Previews</source>
        <translation>關閉所有預覽</translation>
    </message>
    <message>
        <source>Close Pinned Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close pinned image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse Recent Screenshots</source>
        <translation>收合最近截圖</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Combine Ctrl, Alt, or Super with another key, or use a function key such as F3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Combine Images…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration copied. Add it to your MCP client to complete setup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect your first local agent with a preset or standard MCP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected. Original references are ready, and permission changes apply on the next tool call.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection updated. Reload the Quillarbor MCP server in your client if needed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已拷貝</translation>
    </message>
    <message numerus="yes">
        <source>Copied %lld items</source>
        <translation>
            <numerusform>已拷貝 %lld 個項目</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copied %lld items as plain text</source>
        <translation>
            <numerusform>已將 %lld 個項目拷貝為純文字</numerusform>
        </translation>
    </message>
    <message>
        <source>Copied as plain text</source>
        <translation>已拷貝為純文字</translation>
    </message>
    <message>
        <source>Copied to workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied. Allow Accessibility, then use Ctrl+V.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied. Focus the destination and press Ctrl+V to paste.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied. Press Ctrl+V to paste.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copies from applications added here are ignored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>拷貝</translation>
    </message>
    <message>
        <source>Copy Automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Current Image Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Feedback</source>
        <translation>拷貝回饋</translation>
    </message>
    <message>
        <source>Copy Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Image File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Original Image Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Original Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Setup Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Translation Automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Without Pasting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy a setup prompt for a supported installer. Existing configuration is preserved and Quillarbor asks for local approval before connecting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy as Plain Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy matched images into the current workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy selected items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy selected items without pasting them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy something in another app and it will appear here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy to Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corners</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not copy recognized text. Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save the API key to the keyring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counted toward limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create &amp; Copy Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Independent Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creates a private local connection and copies a standard MCP configuration. Add it to any compatible local client. This does not modify the client&apos;s files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credentials are stored in this computer&apos;s keyring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl + Drag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+scroll to zoom. Scroll to pan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curved Arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Agent</source>
        <translation>自訂代理程式</translation>
    </message>
    <message>
        <source>Custom…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark &amp; Neutral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Immediately</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted items remain recoverable until this period ends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deny</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Designed for Linux</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect this agent?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display the originating app icon and name beside each item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dock to Screen Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doubao Input Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double Arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double Tap (Default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double-click</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download verified updates in advance and install them when you quit the app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading Quillarbor %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag along the screen edge to move it.</source>
        <translation>沿螢幕邊緣拖移即可移動。</translation>
    </message>
    <message>
        <source>Drag image to another app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag inward to use · Double-click to edit · Drag toward the edge to dismiss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag over text to recognize · Esc cancels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag the edited image to another app · Or Ctrl-drag on the canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag to annotate. With Text selected, click to add text. Double-click an annotation or press Return to edit it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draws a thin edge around shadowless window captures, so rounded corners stay visible when a chat app fills transparent areas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dribbble</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dunes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Annotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Image…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Recent Image…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit images from any screenshot app, files, or clipboard history. Originals remain available; copying and exporting use the current edited image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effect Strength</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Recently Deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Endpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Endpoint Override (Optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a connection name of 1–80 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a valid API key or access key and secret.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude an Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude common password managers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excluded Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand Recent Screenshots</source>
        <translation>展開最近截圖</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Presets…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites are kept until you delete them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites do not count toward this limit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter by source application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Sensitive Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finding sensitive text…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit more clipboard items in the library.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed Pixel Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip Horizontally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip Vertically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow Text Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For example, My Research Agent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forever</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formatted previews are off: the web engine cannot start its sandbox here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freeze Screen During Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grant Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Half Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hidden previews remain in Recent Screenshots. The last 10 seconds show a countdown; interacting restarts the timer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Desktop Icons in Captures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Inspector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Quillarbor Windows in Screenshots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Until Needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlighter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History &amp; Storage</source>
        <translation>歷史與儲存空間</translation>
    </message>
    <message>
        <source>History database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History tools can read saved clipboard text and file paths. You can turn this access off at any time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold Shift while capturing to skip.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore clipboard changes until you unlock this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Image %lld x %lld</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Image Corners</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Editing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Host</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Hosting</source>
        <translation>圖床</translation>
    </message>
    <message>
        <source>Image Hosting Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Hosts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image could not be loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image editing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image file copied</source>
        <translation>已拷貝影像檔案</translation>
    </message>
    <message>
        <source>Image hosting credentials could not be accessed in the keyring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image not shown: its address is not secure (http)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image paste was interrupted. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images and screenshot projects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Presets…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Improve image matching in compatible Agent apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In a Wayland session, paste, capture and global shortcuts reach X11 applications only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the Quick Panel, right-click an image and choose Copy Original Image Reference. Paste it into this agent to read the original without enabling full history.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include Cursor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inset Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instagram Portrait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instagram Square</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instagram Story</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install and Relaunch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install on Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>介面</translation>
    </message>
    <message>
        <source>Items stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG doesn’t keep transparency. Transparent areas become white.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Original Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep clipboard history available as soon as you sign in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep in Corner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep non-favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep scrolling in the same direction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the destination app visible behind the temporary panel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language &amp; Region</source>
        <translation>語言與地區</translation>
    </message>
    <message>
        <source>Last checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last section removed. Continue from the previous position.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch at Login Could Not Be Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>登入時啟動</translation>
    </message>
    <message>
        <source>Launch at login is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library Appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limited Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LinkedIn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading History…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading image...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local service checks passed. Open Quillarbor to resolve original images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local service is ready. Reload Quillarbor in your client&apos;s MCP settings if its tools are missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock Annotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock Aspect Ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login Items Permission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mac App Store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Made for the Keyboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage History...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move by 10 Pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move selected items to Recently Deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to choose · Tab switches windows · Click to capture · Esc cancels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>My Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutrals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Custom Exclusions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Recent Copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Results</source>
        <translation>沒有結果</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No full-quality image file is available.</source>
        <translation>沒有可用的全畫質影像檔案。</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No results for “%@”</source>
        <translation>沒有與「%@」相關的結果</translation>
    </message>
    <message>
        <source>No screen locker answers on the session bus, so locking cannot pause capture here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No text found in this region</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No uploads yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non-favorite storage limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Northern Lights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Authorized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available in this version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Older non-favorite items are moved to Recently Deleted automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Older non-favorite items move to Recently Deleted when this limit is reached. 1 MiB = 1,048,576 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ollama (On This Computer)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose another translation service in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose the OpenAI-compatible API, for example the Ollama preset on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only images matched to the current submission and copies into its workspace are allowed. Full clipboard history is not shared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity needs a compositing window manager: without one, windows behind the pin cannot show through.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Each Image in a New Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Image or Project…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Quick Panel</source>
        <translation>打開快速面板</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open With…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open in Browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open in Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open preview when a large image becomes selected in the Quick Panel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the menu for additional item actions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenAI-Compatible API</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening images…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening image…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening project…</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Origin Link: %lld Agents Connected</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Origin Link: Not Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original image could not be loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original image references + MCP</source>
        <translation>原始影像參照 + MCP</translation>
    </message>
    <message>
        <source>Original image references copied</source>
        <translation>已拷貝原始影像參照</translation>
    </message>
    <message>
        <source>Original image references work with local MCP clients without a submission hook. Ordinary image attachments require the client to preserve an exact identity; compressed previews may not match. Websites and remote agents need a separate local-file transport.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original images, files, and generated thumbnails.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original path copied</source>
        <translation>已拷貝原始路徑</translation>
    </message>
    <message>
        <source>Original pixel dimensions are preserved. Smart Lossless chooses the smaller supported file. Original files and animations may retain metadata.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original references work through standard MCP. If the tool list is missing, reload the Quillarbor server in this client&apos;s MCP settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Padding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan Canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼上</translation>
    </message>
    <message>
        <source>Paste Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Selection</source>
        <translation>貼上所選內容</translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste normally. Use the original.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste original image references</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste selected items into the previous application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste text without its original formatting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste the service&apos;s API key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pastel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pasting images from the Quick Panel into this app shares exact originals through a reference. Normal image copying remains available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pasting images…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path Prefix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path-style URLs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pattern Opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause Until Tomorrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause capture while the screen is locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause for 30 Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanently delete every item in Recently Deleted?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanently delete selected items?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanently delete trash after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanently remove every item currently in Recently Deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>權限</translation>
    </message>
    <message>
        <source>Permissions are stored independently for each connected agent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick Color from Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin to Screen</source>
        <translation>固定到螢幕</translation>
    </message>
    <message>
        <source>Pixel Magnifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixelate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixelation Strength</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place matched source files in the workspace used by this agent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plain Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play sound when a copy is saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing Quillarbor %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing image…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing output…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing text recognition for first use…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset archive (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>預覽</translation>
    </message>
    <message>
        <source>Preview Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview hidden to protect this value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview the primary selected item.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print…</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private Diagnostics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processed on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Hunt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt Hook + MCP</source>
        <translation>提示掛鉤 + MCP</translation>
    </message>
    <message>
        <source>Prompt text, image content, full paths, and credentials are never written to diagnostic logs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protection</source>
        <translation>保護</translation>
    </message>
    <message>
        <source>Public Image URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queued</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Panel</source>
        <translation>快速面板</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillarbor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2. Would you like to install it now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillarbor %1 is ready to install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillarbor %1 is the newest version available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillarbor Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillarbor cannot exclude itself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillarbor did not quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillarbor edited image (full quality):</source>
        <translation>Quillarbor 編輯後的圖片（完整畫質）：</translation>
    </message>
    <message>
        <source>Quillarbor original images (full quality):</source>
        <translation>Quillarbor 原始圖片（完整畫質）：</translation>
    </message>
    <message>
        <source>Quillarbor removes the oldest non-favorite items when this limit is reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillarbor will ignore clipboard changes made by this application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillarbor will remove only its managed MCP entry, prompt hook, and local credential for this agent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Quillarbor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qwen (International)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qwen (Mainland China)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read images matched to the current prompt</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Screenshots</source>
        <translation>最近截圖</translation>
    </message>
    <message numerus="yes">
        <source>Recent Screenshots: %lld</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Recent screenshots stay on this computer for seven days. Export or enable history to keep them longer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recently Deleted</source>
        <translation>最近刪除</translation>
    </message>
    <message>
        <source>Recently Deleted Is Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recently Deleted storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognition runs on this computer. Shortcuts can be changed in Shortcuts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognize Screen Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognize Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognize and Translate Screen Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognize and Translate Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognized Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognized text is copied automatically with a brief notification. Turn this on to also review and edit the result.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognized text is sent to this service only when you translate. The API key stays in this computer&apos;s keyring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognizing text…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record clipboard history</source>
        <translation>記錄剪貼板歷史</translation>
    </message>
    <message>
        <source>Recoverable until the trash retention period ends; empty Recently Deleted to free this space now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release Notes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release to recognize text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remind Me in 24 Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %@</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Image Host?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Selected from Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repair Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Representations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Crop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore All Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Default Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Screenshot Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retention</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return to the previous app and paste the Quick Panel selection. Quillarbor sends one Ctrl+V, which needs synthetic input (XTEST).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review Suggested Redactions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review the image before sharing. Detection can miss sensitive information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ribbons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Round</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Editable Project…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Preset…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save and Test Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save copied text, images, and files so they remain available later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to Clipboard History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Recording Permission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen capture needs an X11 session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>截圖</translation>
    </message>
    <message>
        <source>Screenshot Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot project (*.quillarborshot)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot shortcuts can be changed in Shortcuts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation>截圖</translation>
    </message>
    <message>
        <source>Scroll Horizontally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll Vertically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll slowly, then choose Finish.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scrolling Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scrolling stopped. Review the image, continue, or finish.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Settings</source>
        <translation>搜尋設定</translation>
    </message>
    <message>
        <source>Search clipboard history (Ctrl+F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search clipboard...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search complete clipboard history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search index, metadata, and clipboard text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds (15–3600)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secret Access Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All Annotations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Another Region</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Start, then scroll inside the outline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a screen region to extract text without saving a screenshot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a screen region to recognize its text and translate it with the service chosen in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an item to inspect its source and formats.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select annotations to change their style, or choose a tool to draw.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected annotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Backward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Full-Quality Originals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send by Email…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensitive content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Token (Optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set up a translation service in Settings › Text Recognition &amp; Translation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings for new annotations of this tool.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup Instructions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup prompt copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup prompt copied. Paste it into your agent to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share Originals, Keep History Private</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>快速鍵</translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show / Hide Pinned Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Floating Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Inspector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show More</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show More Uploads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Quick Panel from any application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Show Recent Screenshots (%lld)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Show Recognized Text Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Screenshot Count in Tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show icon in task bar</source>
        <translation>在工作列顯示圖示</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show source applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the hidden value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the next part of the text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the selected file in the file manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Showing the first %1 of %2 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shown as code: the text reads as code rather than Markdown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in to NodeImage with NodeSeek, then copy your API key from its API panel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in to an X11 session, or one with XWayland, and start Quillarbor there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart Lossless</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Social</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soft Chime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soft Tap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>軟體更新</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solid Redaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some clients preserve this marker; original references work even when they do not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>聲音</translation>
    </message>
    <message>
        <source>Sound volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation>來源</translation>
    </message>
    <message>
        <source>Source Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space + Drag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spotlight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step Counter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>儲存空間</translation>
    </message>
    <message>
        <source>Storage Policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage Usage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stored locally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Styles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suggest Background Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation>跟隨系統</translation>
    </message>
    <message>
        <source>System Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tapered Arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technical Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test upload succeeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Recognition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Recognition &amp; Translation</source>
        <translation>文字辨識與翻譯</translation>
    </message>
    <message>
        <source>Text Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text copied to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text recognition failed. Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text recognition is not available. Install the Tesseract language data and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text recognition took too long. Try again with this image or select a smaller area.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text recognition was interrupted. Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That shortcut is already in use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That shortcut is assigned to another Quillarbor action.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Quick Panel shortcut could not be registered. Choose another shortcut in Settings.</source>
        <translation>無法註冊快速面板快速鍵。請在設定中選擇其他快速鍵。</translation>
    </message>
    <message>
        <source>The X server&apos;s %@ extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The answer was too large to read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The approval could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The capture overlay could not take the keyboard. Close the window holding it and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The capture was interrupted because a display changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clipboard does not contain an image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection configuration could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the translation service broke off. Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The denial could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file couldn’t be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The full-resolution image is unavailable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The global shortcut works while Quillarbor is running, even when another app is active.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The host did not return a valid image URL. Check your upload history before retrying.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image could not be read for the upload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image could not be rendered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image exceeds the host&apos;s upload limit. Choose compression in Image Hosting settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image host could not be reached. Check your connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image host did not answer in time. Try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image host rejected the request. Check your upload history before retrying.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image host&apos;s quota or rate limit was reached. Try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The item could not be placed on the clipboard.</source>
        <translation>無法將此項目放到剪貼板上。</translation>
    </message>
    <message>
        <source>The limit applies only to active non-favorite history. Recently Deleted, favorites, screenshot projects and the database are separate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The operation failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The original image could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pairing request could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path could not be placed on the clipboard.</source>
        <translation>無法將路徑放到剪貼板上。</translation>
    </message>
    <message>
        <source>The preview could not be shown: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer stopped before the last page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The private local folder containing history data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The public image URL must allow viewing without signing in. It is separate from the upload endpoint.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The relative path could not be copied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved credentials will be removed. Uploaded images will remain on the host.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The screen image could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The screenshot could not be copied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The screenshot could not be rendered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The screenshot could not be shared: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The screenshot shortcut is in use. Choose another shortcut in Settings.</source>
        <translation>截圖快速鍵已被佔用。請在設定中選擇其他快速鍵。</translation>
    </message>
    <message>
        <source>The selected application does not have a desktop-file id.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected items use different tools.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected shortcut could not be registered.</source>
        <translation>無法註冊所選的快速鍵。</translation>
    </message>
    <message>
        <source>The selected window changed. Return to it and click Start, or scroll manually.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text could not be placed on the clipboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The total number of entries currently in your library.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The translation service could not be reached. Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The translation service did not answer in time. Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The translation service returned no text. Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update is installed when Quillarbor quits. Relaunch now to start using it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is nothing to print.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These items will be removed from this library and cannot be restored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This connection will be able to search saved clipboard text and file paths. Other connections keep their own permissions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This copy of Quillarbor is managed by your system. Update it through your package manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This document cannot be previewed: the preview engine could not be loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This grants access only to exactly matched images in the current prompt and allows copies into its current workspace. Clipboard history search remains off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This image format cannot be uploaded without losing quality or animation. Choose another host or format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This image format is not supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This image is too large. Export a smaller area or separate sections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This image project is invalid or too large.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This revokes the local credential. Remove the copied Quillarbor configuration from your client separately. Other connections are unaffected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This text could not be rendered, so it is shown as plain text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tints</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle Favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle Inspector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool keys work on the canvas. Text fields keep normal typing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate Into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translating…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation copied to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation failed (%d).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation failed (%d): %@</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation is not available in this version of Quillarbor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translucent Quick Panel</source>
        <translation>半透明快速面板</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try a different word or filter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try another search or filter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off to capture Quillarbor windows. Capture controls are always excluded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn on the %@ extension in the X server&apos;s configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn on “Launch at login” in Quillarbor&apos;s General settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type to search. Tab enters results, arrow keys select, Return pastes, and Space previews. Right-click a card for its actions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UU Remote</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo Section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Universal MCP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Universal MCP · manual invocation</source>
        <translation>通用 MCP · 手動呼叫</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock Annotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock Pinned Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update this connection without pairing again or changing its permissions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates are not available in this build of Quillarbor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates are not available: the update feed address is not HTTPS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates are not available: this build of Quillarbor carries no update feed address or signing key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates are not checked while Quillarbor runs in test mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating image…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload access denied. Check your credentials and bucket permissions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload interrupted. Check your upload history before retrying.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload selected images directly to your own image hosting account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload to Image Host</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload to Image Host…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded images will remain on the host.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded, but the public image URL could not be verified. Check the public domain and access settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded; check image link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploads a small sample image to your host. It remains there until you delete it on the host&apos;s website.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage against the current non-favorite storage limit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use 0 for free sizing. Release the mouse to capture; Escape cancels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Copy Original Image Reference on an image, then paste into your agent. It reads only those exact originals. Full clipboard history is a separate permission.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use compact history rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the system appearance or keep Quillarbor light or dark.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used for automatic paste and automatic scrolling. Manual copying and scrolling remain available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used for screenshots and screen text recognition. Images are processed on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Version %@ available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vibrant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View update %@</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for a stable overlap. Scroll slowly or pause animations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wallpaper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Water Drop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WebP Compression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When hidden, use the tray icon or shortcut. Open image editors temporarily keep Quillarbor in the task bar and the window switcher.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When off, a new screenshot or image opens in place of the editor already on screen. Earlier images stay in Recent Images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where matched source files are copied for connected agents.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Outline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Shadow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wood Tap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workspace</source>
        <translation>工作區</translation>
    </message>
    <message>
        <source>Workspace updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X Post</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YouTube Thumbnail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your open screenshots were kept. Save them, then quit again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You’re up to date!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>零 KB</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom In Canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out Canvas</source>
        <translation type="unfinished"></translation>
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
        <source>it holds no picture this application reads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pointer and selections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>px</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quillarborctl did not finish in time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>screen layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>synthetic keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is missing or not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the image reader is not installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>window images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>© Wynmora. Quillarbor keeps your history on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>×</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
