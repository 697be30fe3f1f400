<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name>Quillarbor</name>
    <message>
        <source>&quot;%@&quot; did not finish within %@ seconds and was stopped.</source>
        <translation>“%@”이(가) %@초 안에 끝나지 않아 중지했습니다.</translation>
    </message>
    <message>
        <source>&quot;%@&quot; failed with exit status %@.</source>
        <translation>“%@”이(가) 종료 상태 %@(으)로 실패했습니다.</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>%@ (HTTP %@)</source>
        <translation>%@ (HTTP %@)</translation>
    </message>
    <message>
        <source>%@ (HTTP %@: %@)</source>
        <translation>%@ (HTTP %@: %@)</translation>
    </message>
    <message>
        <source>%@ Check your upload history before retrying.</source>
        <translation>%@ 다시 시도하기 전에 업로드 기록을 확인하세요.</translation>
    </message>
    <message>
        <source>%@ Rollback also failed: %@</source>
        <translation>%@ 롤백도 실패했습니다: %@</translation>
    </message>
    <message>
        <source>%@ Rollback failed: %@</source>
        <translation>%@ 롤백하지 못했습니다: %@</translation>
    </message>
    <message>
        <source>%@ also holds %@</source>
        <translation>%@ 폴더에 %@ 파일도 들어 있습니다</translation>
    </message>
    <message>
        <source>%@ has no %@</source>
        <translation>%@ 폴더에 %@ 파일이 없습니다</translation>
    </message>
    <message>
        <source>%@ is not a JSON object.</source>
        <translation>%@은(는) JSON 객체가 아닙니다.</translation>
    </message>
    <message>
        <source>%@ is not a folder of yours</source>
        <translation>사용자 소유의 폴더가 아닙니다: %@</translation>
    </message>
    <message>
        <source>%@ is not a folder of yours alone</source>
        <translation>사용자만 쓸 수 있는 폴더가 아닙니다: %@</translation>
    </message>
    <message>
        <source>%@ is not a plain file or folder</source>
        <translation>일반 파일이나 폴더가 아닙니다: %@</translation>
    </message>
    <message>
        <source>%@ is not connected to Quillarbor. Start the connection from Quillarbor&apos;s agent settings.</source>
        <translation>%@이(가) Quillarbor에 연결되어 있지 않습니다. Quillarbor의 에이전트 설정에서 연결을 시작하세요.</translation>
    </message>
    <message>
        <source>%@ is not inside a release folder</source>
        <translation>릴리스 폴더 안에 있지 않습니다: %@</translation>
    </message>
    <message>
        <source>%@ is not part of the release</source>
        <translation>릴리스에 포함되어 있지 않습니다: %@</translation>
    </message>
    <message>
        <source>%@ is not valid JSON: %@</source>
        <translation>%@은(는) 올바른 JSON이 아닙니다: %@</translation>
    </message>
    <message>
        <source>%@ is not valid JSON: the top level is neither an object nor an array.</source>
        <translation>%@은(는) 올바른 JSON이 아닙니다: 최상위가 객체도 배열도 아닙니다.</translation>
    </message>
    <message>
        <source>%@ is not valid TOML: %@ (line %@, column %@).</source>
        <translation>%@은(는) 올바른 TOML이 아닙니다: %@(%@행, %@열).</translation>
    </message>
    <message>
        <source>%@ is not yours alone</source>
        <translation>사용자만 쓸 수 있는 항목이 아닙니다: %@</translation>
    </message>
    <message>
        <source>%@ is required.</source>
        <translation>%@이(가) 필요합니다.</translation>
    </message>
    <message>
        <source>%@ options</source>
        <translation>%@ 옵션</translation>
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
            <numerusform>파일 %lld개</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld items</source>
        <translation>
            <numerusform>항목 %lld개</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld minutes</source>
        <translation>
            <numerusform>%lld분</numerusform>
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
            <numerusform>%lld초</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld selected</source>
        <translation>
            <numerusform>%lld개 선택됨</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld times</source>
        <translation>
            <numerusform>%lld회</numerusform>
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
            <numerusform>%lld초</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>편집(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>파일(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>도움말(&amp;H)</translation>
    </message>
    <message>
        <source>1 GiB</source>
        <translation>1GiB</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1일</translation>
    </message>
    <message>
        <source>10 GiB</source>
        <translation>10GiB</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>30 days</source>
        <translation>30일</translation>
    </message>
    <message>
        <source>5 GiB</source>
        <translation>5GiB</translation>
    </message>
    <message>
        <source>512 MiB</source>
        <translation>512MiB</translation>
    </message>
    <message>
        <source>7 days</source>
        <translation>7일</translation>
    </message>
    <message>
        <source>90 days</source>
        <translation>90일</translation>
    </message>
    <message>
        <source>A built-in preset cannot be deleted.</source>
        <translation>기본 제공 프리셋은 삭제할 수 없습니다.</translation>
    </message>
    <message>
        <source>A collapsed Recent Screenshots bar leaves the corner after a few idle seconds, so it never covers other apps&apos; buttons. Point at the edge handle to open it, or drag the handle along either screen edge.</source>
        <translation>접힌 최근 스크린샷 막대는 몇 초 동안 사용하지 않으면 모서리에서 물러나므로 다른 앱의 버튼을 가리지 않습니다. 가장자리 핸들을 가리키면 열리며, 핸들은 화면의 양쪽 가장자리를 따라 드래그할 수 있습니다.</translation>
    </message>
    <message>
        <source>A credential could not be created. Try again.</source>
        <translation>자격 증명을 만들 수 없습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>A new version of Quillarbor is available!</source>
        <translation>Quillarbor의 새 버전을 사용할 수 있습니다!</translation>
    </message>
    <message>
        <source>A private, native clipboard library that keeps the original source within reach.</source>
        <translation>원본을 언제나 가까이에 두는 비공개 네이티브 클립보드 라이브러리.</translation>
    </message>
    <message>
        <source>API Base URL</source>
        <translation>API 기본 URL</translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>API 키</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Accent Color</source>
        <translation>강조 색상</translation>
    </message>
    <message>
        <source>Access Key ID</source>
        <translation>액세스 키 ID</translation>
    </message>
    <message>
        <source>Accessibility Permission</source>
        <translation>접근성 권한</translation>
    </message>
    <message>
        <source>Account ID</source>
        <translation>계정 ID</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>작업</translation>
    </message>
    <message>
        <source>Active non-favorite history, with shared files counted once.</source>
        <translation>즐겨찾기가 아닌 활성 기록이며, 공유된 파일은 한 번만 계산합니다.</translation>
    </message>
    <message>
        <source>Active tool</source>
        <translation>활성 도구</translation>
    </message>
    <message>
        <source>Actual Pixels</source>
        <translation>실제 픽셀</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>실제 크기</translation>
    </message>
    <message>
        <source>Add Another Agent</source>
        <translation>다른 에이전트 추가</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>애플리케이션 추가</translation>
    </message>
    <message>
        <source>Add Connection</source>
        <translation>연결 추가</translation>
    </message>
    <message>
        <source>Add Image Host…</source>
        <translation>이미지 호스트 추가…</translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation>이미지 추가</translation>
    </message>
    <message>
        <source>Add Image…</source>
        <translation>이미지 추가…</translation>
    </message>
    <message>
        <source>Add Selected to Favorites</source>
        <translation>선택 항목을 즐겨찾기에 추가</translation>
    </message>
    <message>
        <source>Add an application to keep its clipboard changes out of history.</source>
        <translation>애플리케이션을 추가하면 해당 앱의 클립보드 변경 사항이 기록에 남지 않습니다.</translation>
    </message>
    <message>
        <source>Add another application</source>
        <translation>다른 애플리케이션 추가</translation>
    </message>
    <message>
        <source>Add or remove selected items from Favorites.</source>
        <translation>선택 항목을 즐겨찾기에 추가하거나 즐겨찾기에서 제거합니다.</translation>
    </message>
    <message>
        <source>Add source metadata to image attachments</source>
        <translation>이미지 첨부 파일에 출처 메타데이터 추가</translation>
    </message>
    <message>
        <source>Add this configuration to your local MCP client.</source>
        <translation>이 구성을 로컬 MCP 클라이언트에 추가하세요.</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>즐겨찾기에 추가</translation>
    </message>
    <message>
        <source>Add to canvas</source>
        <translation>캔버스에 추가</translation>
    </message>
    <message>
        <source>Advanced Connection Guide</source>
        <translation>고급 연결 안내</translation>
    </message>
    <message>
        <source>After Capture</source>
        <translation>캡처 후</translation>
    </message>
    <message>
        <source>After Collapsing</source>
        <translation>접은 후</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>에이전트</translation>
    </message>
    <message>
        <source>Agent Connections</source>
        <translation>에이전트 연결</translation>
    </message>
    <message>
        <source>Agent configuration failed: %@</source>
        <translation>에이전트 구성에 실패했습니다: %@</translation>
    </message>
    <message>
        <source>Agent identity is required.</source>
        <translation>에이전트 식별 정보가 필요합니다.</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>에이전트</translation>
    </message>
    <message>
        <source>Agents: %@ (the default), %@, %@, or %@.</source>
        <translation>에이전트: %@(기본값), %@, %@ 또는 %@.</translation>
    </message>
    <message>
        <source>Align &amp; Distribute</source>
        <translation>정렬 및 분배</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>정렬</translation>
    </message>
    <message>
        <source>All Applications</source>
        <translation>모든 애플리케이션</translation>
    </message>
    <message>
        <source>All Items</source>
        <translation>모든 항목</translation>
    </message>
    <message>
        <source>All Workspaces</source>
        <translation>모든 데스크톱</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>모든 파일</translation>
    </message>
    <message>
        <source>Allow %@ to connect?</source>
        <translation>‘%@’의 연결을 허용하시겠습니까?</translation>
    </message>
    <message>
        <source>Allow Accessibility, then click Start. You can also turn off Auto Scroll and scroll manually.</source>
        <translation>접근성을 허용한 다음 시작을 클릭하세요. 자동 스크롤을 끄고 직접 스크롤할 수도 있습니다.</translation>
    </message>
    <message>
        <source>Allow Connection</source>
        <translation>연결 허용</translation>
    </message>
    <message>
        <source>Allow History Access</source>
        <translation>기록 접근 허용</translation>
    </message>
    <message>
        <source>Allow Quillarbor to launch when you sign in to this computer.</source>
        <translation>이 컴퓨터에 로그인할 때 Quillarbor가 실행되도록 허용합니다.</translation>
    </message>
    <message>
        <source>Allow Screen Recording in System Settings to take screenshots.</source>
        <translation>스크린샷을 찍으려면 시스템 설정에서 화면 녹화를 허용하세요.</translation>
    </message>
    <message>
        <source>Allow access only to exact images shared by an attachment or original reference.</source>
        <translation>첨부 파일이나 원본 참조로 공유된 바로 그 이미지에만 접근을 허용합니다.</translation>
    </message>
    <message>
        <source>Allow access to complete clipboard history?</source>
        <translation>전체 클립보드 기록에 대한 접근을 허용하시겠습니까?</translation>
    </message>
    <message>
        <source>Allow the agent to search clipboard text, metadata, and file paths.</source>
        <translation>에이전트가 클립보드 텍스트, 메타데이터 및 파일 경로를 검색할 수 있도록 허용합니다.</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Amber Glow</source>
        <translation>앰버 글로우</translation>
    </message>
    <message>
        <source>An X11 display</source>
        <translation>X11 디스플레이</translation>
    </message>
    <message>
        <source>An autostart entry for Quillarbor</source>
        <translation>Quillarbor 자동 시작 항목</translation>
    </message>
    <message>
        <source>An unmanaged Cursor rule named quillarbor-origin-link.mdc already exists.</source>
        <translation>관리되지 않는 Cursor 규칙 quillarbor-origin-link.mdc이(가) 이미 있습니다.</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists in Claude Code.</source>
        <translation>Claude Code에 관리되지 않는 MCP 서버 quillarbor이(가) 이미 있습니다.</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists in Cursor.</source>
        <translation>Cursor에 관리되지 않는 MCP 서버 quillarbor이(가) 이미 있습니다.</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists.</source>
        <translation>관리되지 않는 MCP 서버 quillarbor이(가) 이미 있습니다.</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>각도</translation>
    </message>
    <message>
        <source>Animate tray icon when a copy is saved</source>
        <translation>복사한 내용이 저장되면 트레이 아이콘에 애니메이션 표시</translation>
    </message>
    <message>
        <source>Annotation color</source>
        <translation>주석 색상</translation>
    </message>
    <message>
        <source>Any local MCP client can use a custom connection. Exported settings do not prove that a client is connected.</source>
        <translation>사용자 지정 연결은 모든 로컬 MCP 클라이언트에서 사용할 수 있습니다. 설정을 내보냈다고 해서 클라이언트가 연결된 것은 아닙니다.</translation>
    </message>
    <message>
        <source>App Store</source>
        <translation>App Store</translation>
    </message>
    <message>
        <source>App language</source>
        <translation>앱 언어</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>모양</translation>
    </message>
    <message>
        <source>Application Could Not Be Excluded</source>
        <translation>애플리케이션을 제외할 수 없음</translation>
    </message>
    <message>
        <source>Apply After Capture</source>
        <translation>캡처 후 적용</translation>
    </message>
    <message>
        <source>Apply Redactions</source>
        <translation>가리기 적용</translation>
    </message>
    <message>
        <source>Apricot</source>
        <translation>살구</translation>
    </message>
    <message>
        <source>Area Selection</source>
        <translation>영역 선택</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>배치 순서</translation>
    </message>
    <message>
        <source>Arrange Images</source>
        <translation>이미지 배열</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>화살표</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>가로세로 비율</translation>
    </message>
    <message>
        <source>Attach a private source marker when supported by the destination app.</source>
        <translation>대상 앱이 지원하는 경우 비공개 출처 표시를 첨부합니다.</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation>오로라</translation>
    </message>
    <message>
        <source>Authorized</source>
        <translation>허용됨</translation>
    </message>
    <message>
        <source>Auto Scroll</source>
        <translation>자동 스크롤</translation>
    </message>
    <message>
        <source>Auto-hide Previews</source>
        <translation>미리보기 자동 숨기기</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>자동</translation>
    </message>
    <message>
        <source>Automatic Scrolling</source>
        <translation>자동 스크롤</translation>
    </message>
    <message>
        <source>Automatic scrolling paused. Click Start to continue.</source>
        <translation>자동 스크롤이 일시 중지되었습니다. 계속하려면 시작을 클릭하세요.</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>업데이트 자동 확인</translation>
    </message>
    <message>
        <source>Automatically download and install updates</source>
        <translation>업데이트 자동 다운로드 및 설치</translation>
    </message>
    <message>
        <source>Automatically ignore clipboard changes from recognized password managers.</source>
        <translation>인식된 암호 관리자의 클립보드 변경 사항을 자동으로 무시합니다.</translation>
    </message>
    <message>
        <source>Automatically preview large images</source>
        <translation>큰 이미지 자동 미리보기</translation>
    </message>
    <message>
        <source>Awaiting Approval</source>
        <translation>승인 대기 중</translation>
    </message>
    <message>
        <source>Back to Quillarbor</source>
        <translation>Quillarbor로 돌아가기</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>배경</translation>
    </message>
    <message>
        <source>Background Corners</source>
        <translation>배경 모서리</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Balance Spacing</source>
        <translation>여백 균형 맞추기</translation>
    </message>
    <message>
        <source>Balancing content…</source>
        <translation>내용 균형을 맞추는 중…</translation>
    </message>
    <message>
        <source>Base Color</source>
        <translation>기본 색상</translation>
    </message>
    <message>
        <source>Berry</source>
        <translation>베리</translation>
    </message>
    <message>
        <source>Bit-exact representation</source>
        <translation>비트 단위로 동일</translation>
    </message>
    <message>
        <source>Blueprint</source>
        <translation>청사진</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>흐리게</translation>
    </message>
    <message>
        <source>Blur Strength</source>
        <translation>흐림 강도</translation>
    </message>
    <message>
        <source>Blush</source>
        <translation>블러시</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>테두리</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>아래쪽</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation>왼쪽 아래</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation>오른쪽 아래</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>밝기</translation>
    </message>
    <message>
        <source>Bring Forward</source>
        <translation>앞으로 가져오기</translation>
    </message>
    <message>
        <source>Bucket</source>
        <translation>버킷</translation>
    </message>
    <message>
        <source>By default, screenshots show a preview, save to history and copy to the clipboard.</source>
        <translation>기본적으로 스크린샷은 미리보기를 표시하고, 기록에 저장하며, 클립보드에 복사합니다.</translation>
    </message>
    <message>
        <source>Calculating…</source>
        <translation>계산 중…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Cancel Upload</source>
        <translation>업로드 취소</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>취소됨</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>캔버스</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>캡처</translation>
    </message>
    <message>
        <source>Capture Active Window</source>
        <translation>활성 창 캡처</translation>
    </message>
    <message>
        <source>Capture All Displays</source>
        <translation>모든 디스플레이 캡처</translation>
    </message>
    <message>
        <source>Capture Area…</source>
        <translation>영역 캡처…</translation>
    </message>
    <message>
        <source>Capture Delay</source>
        <translation>캡처 지연</translation>
    </message>
    <message>
        <source>Capture Previous Area</source>
        <translation>이전 영역 캡처</translation>
    </message>
    <message>
        <source>Capture Screen…</source>
        <translation>화면 캡처…</translation>
    </message>
    <message>
        <source>Capture Window…</source>
        <translation>창 캡처…</translation>
    </message>
    <message>
        <source>Capture and edit images from any application.</source>
        <translation>어떤 애플리케이션에서든 이미지를 캡처하고 편집합니다.</translation>
    </message>
    <message numerus="yes">
        <source>Capture in %lld…</source>
        <translation>
            <numerusform>%lld초 후 캡처…</numerusform>
        </translation>
    </message>
    <message>
        <source>Capture was interrupted. Please try again.</source>
        <translation>캡처가 중단되었습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Captured. Continue scrolling or finish.</source>
        <translation>캡처했습니다. 계속 스크롤하거나 완료하세요.</translation>
    </message>
    <message>
        <source>Card Context Menu</source>
        <translation>카드 컨텍스트 메뉴</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>카테고리</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>가운데</translation>
    </message>
    <message>
        <source>Changes apply immediately throughout Quillarbor.</source>
        <translation>변경 사항은 Quillarbor 전체에 즉시 적용됩니다.</translation>
    </message>
    <message>
        <source>Changes apply to the selected annotations.</source>
        <translation>변경 사항은 선택한 주석에 적용됩니다.</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>차콜</translation>
    </message>
    <message>
        <source>Check daily and let you choose when to install a new version.</source>
        <translation>매일 확인하고 새 버전을 설치할 시기를 선택할 수 있게 합니다.</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>Check the app, MCP service, and the client&apos;s actual connection.</source>
        <translation>앱, MCP 서비스 및 클라이언트의 실제 연결을 확인합니다.</translation>
    </message>
    <message>
        <source>Check the endpoint, bucket, region and public image URL. HTTPS is required.</source>
        <translation>엔드포인트, 버킷, 리전 및 공개 이미지 URL을 확인하세요. HTTPS가 필요합니다.</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>업데이트 확인 중…</translation>
    </message>
    <message>
        <source>Checking image link…</source>
        <translation>이미지 링크 확인 중…</translation>
    </message>
    <message>
        <source>Choose Workspace</source>
        <translation>작업 공간 선택</translation>
    </message>
    <message>
        <source>Choose an application installed on this computer.</source>
        <translation>이 컴퓨터에 설치된 애플리케이션을 선택하세요.</translation>
    </message>
    <message>
        <source>Choose the agent workspace</source>
        <translation>에이전트 작업 공간 선택</translation>
    </message>
    <message>
        <source>Choose the frame and fill around the image.</source>
        <translation>이미지 주위의 프레임과 채우기를 선택합니다.</translation>
    </message>
    <message>
        <source>Choose your client, not your model.</source>
        <translation>모델이 아니라 클라이언트를 선택하세요.</translation>
    </message>
    <message>
        <source>Citrus</source>
        <translation>시트러스</translation>
    </message>
    <message>
        <source>Classic Arrow</source>
        <translation>클래식 화살표</translation>
    </message>
    <message>
        <source>Clay</source>
        <translation>클레이</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>Clear Local Upload History?</source>
        <translation>로컬 업로드 기록을 지우시겠습니까?</translation>
    </message>
    <message>
        <source>Clear Local Upload History…</source>
        <translation>로컬 업로드 기록 지우기…</translation>
    </message>
    <message>
        <source>Clear Non-Favorites</source>
        <translation>즐겨찾기 외 항목 지우기</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>선택 해제</translation>
    </message>
    <message>
        <source>Clear non-favorites</source>
        <translation>즐겨찾기 외 항목 지우기</translation>
    </message>
    <message>
        <source>Clearing local history does not delete images from the host. Manage remote images on the host&apos;s website.</source>
        <translation>로컬 기록을 지워도 호스트에서 이미지가 삭제되지는 않습니다. 원격 이미지는 호스트 웹사이트에서 관리하세요.</translation>
    </message>
    <message>
        <source>Click Start to capture automatically.</source>
        <translation>자동으로 캡처하려면 시작을 클릭하세요.</translation>
    </message>
    <message>
        <source>Click a preview, then press Space to view it larger. Drag to other apps or swipe toward the screen edge to dismiss.</source>
        <translation>미리보기를 클릭한 다음 Space 키를 누르면 크게 볼 수 있습니다. 다른 앱으로 드래그하거나 화면 가장자리 쪽으로 밀어서 닫으세요.</translation>
    </message>
    <message>
        <source>Click a text block or drag over text · Esc cancels</source>
        <translation>텍스트 블록을 클릭하거나 텍스트 위로 드래그 · Esc로 취소</translation>
    </message>
    <message>
        <source>Click to add text</source>
        <translation>클릭하여 텍스트 추가</translation>
    </message>
    <message>
        <source>Click to recognize this text</source>
        <translation>클릭하여 이 텍스트 인식</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>클라이언트</translation>
    </message>
    <message>
        <source>Client credential is invalid.</source>
        <translation>클라이언트 자격 증명이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>Client credential is malformed.</source>
        <translation>클라이언트 자격 증명의 형식이 잘못되었습니다.</translation>
    </message>
    <message>
        <source>Client identity does not match the managed registration.</source>
        <translation>클라이언트 식별 정보가 관리되는 등록과 일치하지 않습니다.</translation>
    </message>
    <message>
        <source>Clipboard History Is Empty</source>
        <translation>클립보드 기록이 비어 있음</translation>
    </message>
    <message>
        <source>Clipboard active</source>
        <translation>클립보드 기록 중</translation>
    </message>
    <message>
        <source>Clipboard paused</source>
        <translation>클립보드 일시 중지됨</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Close All Previews</source>
        <translation>모든 미리보기 닫기</translation>
    </message>
    <message>
        <source>Close Pinned Images</source>
        <translation>고정된 이미지 닫기</translation>
    </message>
    <message>
        <source>Close background</source>
        <translation>배경 닫기</translation>
    </message>
    <message>
        <source>Close pinned image</source>
        <translation>고정된 이미지 닫기</translation>
    </message>
    <message>
        <source>Close preview</source>
        <translation>미리보기 닫기</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>구름</translation>
    </message>
    <message>
        <source>Cloud Glow</source>
        <translation>구름 글로우</translation>
    </message>
    <message>
        <source>Collapse Recent Screenshots</source>
        <translation>최근 스크린샷 접기</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation>접힘</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>컬렉션</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>색상</translation>
    </message>
    <message>
        <source>Combine Ctrl, Alt, or Super with another key, or use a function key such as F3.</source>
        <translation>Ctrl, Alt 또는 Super를 다른 키와 조합하거나 F3 같은 기능 키를 사용하세요.</translation>
    </message>
    <message>
        <source>Combine Images…</source>
        <translation>이미지 합치기…</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>명령:</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>Confetti</source>
        <translation>컨페티</translation>
    </message>
    <message>
        <source>Configuration copied</source>
        <translation>구성 복사됨</translation>
    </message>
    <message>
        <source>Configuration copied. Add it to your MCP client to complete setup.</source>
        <translation>구성이 복사되었습니다. MCP 클라이언트에 추가하여 설정을 완료하세요.</translation>
    </message>
    <message>
        <source>Configured</source>
        <translation>구성됨</translation>
    </message>
    <message>
        <source>Connect your first local agent with a preset or standard MCP.</source>
        <translation>프리셋 또는 표준 MCP로 첫 번째 로컬 에이전트를 연결하세요.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>연결됨</translation>
    </message>
    <message>
        <source>Connected. Original references are ready, and permission changes apply on the next tool call.</source>
        <translation>연결되었습니다. 원본 참조를 사용할 수 있으며, 권한 변경 사항은 다음 도구 호출부터 적용됩니다.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>연결 중…</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>Connection Method</source>
        <translation>연결 방법</translation>
    </message>
    <message>
        <source>Connection name</source>
        <translation>연결 이름</translation>
    </message>
    <message>
        <source>Connection updated. Reload the Quillarbor MCP server in your client if needed.</source>
        <translation>연결이 업데이트되었습니다. 필요하면 클라이언트에서 Quillarbor MCP 서버를 다시 불러오세요.</translation>
    </message>
    <message>
        <source>Connects, checks and removes the Quillarbor integration of an agent client.</source>
        <translation>에이전트 클라이언트의 Quillarbor 통합을 연결, 확인 및 제거합니다.</translation>
    </message>
    <message>
        <source>Converted</source>
        <translation>변환됨</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>복사됨</translation>
    </message>
    <message numerus="yes">
        <source>Copied %lld items</source>
        <translation>
            <numerusform>항목 %lld개 복사됨</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copied %lld items as plain text</source>
        <translation>
            <numerusform>항목 %lld개를 일반 텍스트로 복사됨</numerusform>
        </translation>
    </message>
    <message>
        <source>Copied as plain text</source>
        <translation>일반 텍스트로 복사됨</translation>
    </message>
    <message>
        <source>Copied to workspace</source>
        <translation>작업 공간에 복사됨</translation>
    </message>
    <message>
        <source>Copied. Allow Accessibility, then use Ctrl+V.</source>
        <translation>복사되었습니다. 접근성을 허용한 다음 Ctrl+V를 사용하세요.</translation>
    </message>
    <message>
        <source>Copied. Focus the destination and press Ctrl+V to paste.</source>
        <translation>복사되었습니다. 붙여넣을 곳을 선택하고 Ctrl+V를 눌러 붙여넣으세요.</translation>
    </message>
    <message>
        <source>Copied. Press Ctrl+V to paste.</source>
        <translation>복사되었습니다. Ctrl+V를 눌러 붙여넣으세요.</translation>
    </message>
    <message>
        <source>Copies are not being recorded</source>
        <translation>복사한 항목이 기록되지 않고 있습니다</translation>
    </message>
    <message>
        <source>Copies from applications added here are ignored.</source>
        <translation>여기에 추가한 애플리케이션에서 복사한 내용은 무시됩니다.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Copy Automatically</source>
        <translation>자동으로 복사</translation>
    </message>
    <message>
        <source>Copy Configuration</source>
        <translation>구성 복사</translation>
    </message>
    <message>
        <source>Copy Current Image Reference</source>
        <translation>현재 이미지 참조 복사</translation>
    </message>
    <message>
        <source>Copy Feedback</source>
        <translation>복사 피드백</translation>
    </message>
    <message>
        <source>Copy Image</source>
        <translation>이미지 복사</translation>
    </message>
    <message>
        <source>Copy Image File</source>
        <translation>이미지 파일 복사</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>링크 복사</translation>
    </message>
    <message>
        <source>Copy Original</source>
        <translation>원본 복사</translation>
    </message>
    <message>
        <source>Copy Original Image Reference</source>
        <translation>원본 이미지 참조 복사</translation>
    </message>
    <message>
        <source>Copy Original Path</source>
        <translation>원본 경로 복사</translation>
    </message>
    <message>
        <source>Copy Selected</source>
        <translation>선택 항목 복사</translation>
    </message>
    <message>
        <source>Copy Setup Prompt</source>
        <translation>설정 프롬프트 복사</translation>
    </message>
    <message>
        <source>Copy Text</source>
        <translation>텍스트 복사</translation>
    </message>
    <message>
        <source>Copy Translation</source>
        <translation>번역 복사</translation>
    </message>
    <message>
        <source>Copy Translation Automatically</source>
        <translation>번역 자동 복사</translation>
    </message>
    <message>
        <source>Copy Without Pasting</source>
        <translation>붙여넣지 않고 복사</translation>
    </message>
    <message>
        <source>Copy a setup prompt for a supported installer. Existing configuration is preserved and Quillarbor asks for local approval before connecting.</source>
        <translation>지원되는 설치 프로그램용 설정 프롬프트를 복사합니다. 기존 구성은 유지되며, Quillarbor는 연결하기 전에 이 컴퓨터에서 승인을 요청합니다.</translation>
    </message>
    <message>
        <source>Copy as Plain Text</source>
        <translation>일반 텍스트로 복사</translation>
    </message>
    <message>
        <source>Copy matched images into the current workspace</source>
        <translation>일치하는 이미지를 현재 작업 공간에 복사</translation>
    </message>
    <message>
        <source>Copy selected items</source>
        <translation>선택 항목 복사</translation>
    </message>
    <message>
        <source>Copy selected items without pasting them.</source>
        <translation>선택 항목을 붙여넣지 않고 복사합니다.</translation>
    </message>
    <message>
        <source>Copy something in another app and it will appear here.</source>
        <translation>다른 앱에서 무언가를 복사하면 여기에 표시됩니다.</translation>
    </message>
    <message>
        <source>Copy to Workspace</source>
        <translation>작업 공간에 복사</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>모서리</translation>
    </message>
    <message>
        <source>Could not copy recognized text. Try again.</source>
        <translation>인식된 텍스트를 복사할 수 없습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Could not create the backup %@</source>
        <translation>백업 %@을(를) 만들 수 없습니다</translation>
    </message>
    <message>
        <source>Could not find the running program: %@</source>
        <translation>실행 중인 프로그램을 찾을 수 없습니다: %@</translation>
    </message>
    <message>
        <source>Could not read %@</source>
        <translation>%@을(를) 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>Could not read the prompt event.</source>
        <translation>프롬프트 이벤트를 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>Could not remove %@</source>
        <translation>%@을(를) 제거할 수 없습니다</translation>
    </message>
    <message>
        <source>Could not remove %@: %@</source>
        <translation>%@ 항목을 삭제할 수 없습니다: %@</translation>
    </message>
    <message>
        <source>Could not remove the Cursor rule</source>
        <translation>Cursor 규칙을 제거할 수 없습니다</translation>
    </message>
    <message>
        <source>Could not restore the permissions of %@</source>
        <translation>%@의 권한을 복원할 수 없습니다</translation>
    </message>
    <message>
        <source>Could not restrict permissions for %@.</source>
        <translation>%@의 권한을 제한할 수 없습니다.</translation>
    </message>
    <message>
        <source>Could not save the API key to the keyring.</source>
        <translation>API 키를 키링에 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>Could not secure %@</source>
        <translation>%@을(를) 보호할 수 없습니다</translation>
    </message>
    <message>
        <source>Could not secure %@.</source>
        <translation>%@을(를) 보호할 수 없습니다.</translation>
    </message>
    <message>
        <source>Could not secure the local credential file.</source>
        <translation>로컬 자격 증명 파일을 보호할 수 없습니다.</translation>
    </message>
    <message>
        <source>Could not secure the managed Cursor rule.</source>
        <translation>관리되는 Cursor 규칙을 보호할 수 없습니다.</translation>
    </message>
    <message>
        <source>Could not write the backup %@</source>
        <translation>백업 %@을(를) 쓸 수 없습니다</translation>
    </message>
    <message>
        <source>Counted toward limit</source>
        <translation>한도에 포함됨</translation>
    </message>
    <message>
        <source>Create &amp; Copy Configuration</source>
        <translation>구성 만들기 및 복사</translation>
    </message>
    <message>
        <source>Create Independent Copy</source>
        <translation>독립된 사본 만들기</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>생성일</translation>
    </message>
    <message>
        <source>Creates a private local connection and copies a standard MCP configuration. Add it to any compatible local client. This does not modify the client&apos;s files.</source>
        <translation>비공개 로컬 연결을 만들고 표준 MCP 구성을 복사합니다. 호환되는 로컬 클라이언트에 추가하세요. 클라이언트의 파일은 수정하지 않습니다.</translation>
    </message>
    <message>
        <source>Credentials are stored in this computer&apos;s keyring.</source>
        <translation>자격 증명은 이 컴퓨터의 키링에 저장됩니다.</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>자르기</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Ctrl + Drag</source>
        <translation>Ctrl + 드래그</translation>
    </message>
    <message>
        <source>Ctrl+scroll to zoom. Scroll to pan.</source>
        <translation>Ctrl+스크롤로 확대/축소하고, 스크롤로 이동합니다.</translation>
    </message>
    <message>
        <source>Curved Arrow</source>
        <translation>곡선 화살표</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>사용자 지정</translation>
    </message>
    <message>
        <source>Custom Agent</source>
        <translation>사용자 지정 에이전트</translation>
    </message>
    <message>
        <source>Custom…</source>
        <translation>사용자 지정…</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>어둡게</translation>
    </message>
    <message>
        <source>Dark &amp; Neutral</source>
        <translation>다크 및 뉴트럴</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>데이터</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>기본값</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Delete Immediately</source>
        <translation>즉시 삭제</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>영구적으로 삭제</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>선택 항목 삭제</translation>
    </message>
    <message>
        <source>Delete Selection</source>
        <translation>선택 항목 삭제</translation>
    </message>
    <message>
        <source>Deleted items remain recoverable until this period ends.</source>
        <translation>삭제된 항목은 이 기간이 끝날 때까지 복구할 수 있습니다.</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>거부됨</translation>
    </message>
    <message>
        <source>Deny</source>
        <translation>거부</translation>
    </message>
    <message>
        <source>Designed for Linux</source>
        <translation>Linux를 위한 설계</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>세부 정보</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>치수</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>Disconnect this agent?</source>
        <translation>이 에이전트의 연결을 해제하시겠습니까?</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>연결 해제됨</translation>
    </message>
    <message>
        <source>Display the originating app icon and name beside each item.</source>
        <translation>각 항목 옆에 출처 앱의 아이콘과 이름을 표시합니다.</translation>
    </message>
    <message>
        <source>Dock to Screen Edge</source>
        <translation>화면 가장자리에 붙이기</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>점</translation>
    </message>
    <message>
        <source>Doubao Input Method</source>
        <translation>Doubao 입력기</translation>
    </message>
    <message>
        <source>Double Arrow</source>
        <translation>양방향 화살표</translation>
    </message>
    <message>
        <source>Double Tap (Default)</source>
        <translation>더블 탭(기본값)</translation>
    </message>
    <message>
        <source>Double-click</source>
        <translation>더블 클릭</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>아래쪽</translation>
    </message>
    <message>
        <source>Download verified updates in advance and install them when you quit the app.</source>
        <translation>검증된 업데이트를 미리 다운로드하고 앱을 끝낼 때 설치합니다.</translation>
    </message>
    <message>
        <source>Downloading Quillarbor %1…</source>
        <translation>Quillarbor %1 다운로드 중…</translation>
    </message>
    <message>
        <source>Drag Image</source>
        <translation>이미지 드래그</translation>
    </message>
    <message>
        <source>Drag along the screen edge to move it.</source>
        <translation>화면 가장자리를 따라 드래그하여 이동합니다.</translation>
    </message>
    <message>
        <source>Drag image to another app</source>
        <translation>이미지를 다른 앱으로 드래그</translation>
    </message>
    <message>
        <source>Drag inward to use · Double-click to edit · Drag toward the edge to dismiss</source>
        <translation>안쪽으로 드래그하여 사용 · 더블 클릭하여 편집 · 가장자리로 드래그하여 닫기</translation>
    </message>
    <message>
        <source>Drag over text to recognize · Esc cancels</source>
        <translation>텍스트 위로 드래그하여 인식 · Esc로 취소</translation>
    </message>
    <message>
        <source>Drag the edited image to another app · Or Ctrl-drag on the canvas</source>
        <translation>편집한 이미지를 다른 앱으로 드래그 · 또는 캔버스에서 Ctrl+드래그</translation>
    </message>
    <message>
        <source>Drag to annotate. With Text selected, click to add text. Double-click an annotation or press Return to edit it.</source>
        <translation>드래그하여 주석을 추가합니다. 텍스트 도구를 선택한 상태에서 클릭하면 텍스트를 추가합니다. 주석을 더블 클릭하거나 Enter 키를 누르면 편집할 수 있습니다.</translation>
    </message>
    <message>
        <source>Draws a thin edge around shadowless window captures, so rounded corners stay visible when a chat app fills transparent areas.</source>
        <translation>그림자가 없는 창 캡처 주위에 얇은 테두리를 그려, 채팅 앱이 투명한 영역을 채워도 둥근 모서리가 보이도록 합니다.</translation>
    </message>
    <message>
        <source>Dribbble</source>
        <translation>Dribbble</translation>
    </message>
    <message>
        <source>Dunes</source>
        <translation>모래 언덕</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>복제</translation>
    </message>
    <message>
        <source>Duplicate Selection</source>
        <translation>선택 항목 복제</translation>
    </message>
    <message>
        <source>Dusk</source>
        <translation>황혼</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>Edit Annotation</source>
        <translation>주석 편집</translation>
    </message>
    <message>
        <source>Edit Image…</source>
        <translation>이미지 편집…</translation>
    </message>
    <message>
        <source>Edit Recent Image…</source>
        <translation>최근 이미지 편집…</translation>
    </message>
    <message>
        <source>Edit images from any screenshot app, files, or clipboard history. Originals remain available; copying and exporting use the current edited image.</source>
        <translation>어떤 스크린샷 앱의 이미지든, 파일이나 클립보드 기록의 이미지든 편집할 수 있습니다. 원본은 그대로 유지되며, 복사와 내보내기에는 현재 편집된 이미지가 사용됩니다.</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>Effect Strength</source>
        <translation>효과 강도</translation>
    </message>
    <message>
        <source>Electric</source>
        <translation>일렉트릭</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>타원</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>비우기</translation>
    </message>
    <message>
        <source>Empty Recently Deleted</source>
        <translation>최근 삭제된 항목 비우기</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>End Color</source>
        <translation>끝 색상</translation>
    </message>
    <message>
        <source>Endpoint</source>
        <translation>엔드포인트</translation>
    </message>
    <message>
        <source>Endpoint Override (Optional)</source>
        <translation>엔드포인트 재정의(선택 사항)</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Enter a connection name of 1–80 characters.</source>
        <translation>연결 이름을 1~80자로 입력하세요.</translation>
    </message>
    <message>
        <source>Enter a valid API key or access key and secret.</source>
        <translation>유효한 API 키 또는 액세스 키와 비밀 키를 입력하세요.</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Estimated Size</source>
        <translation>예상 크기</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>제외</translation>
    </message>
    <message>
        <source>Exclude an Application</source>
        <translation>애플리케이션 제외</translation>
    </message>
    <message>
        <source>Exclude common password managers</source>
        <translation>일반적인 암호 관리자 제외</translation>
    </message>
    <message>
        <source>Excluded Applications</source>
        <translation>제외된 애플리케이션</translation>
    </message>
    <message>
        <source>Expand Recent Screenshots</source>
        <translation>최근 스크린샷 펼치기</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>펼쳐짐</translation>
    </message>
    <message>
        <source>Expected %@, %@, %@, %@, or %@.</source>
        <translation>%@, %@, %@, %@ 또는 %@ 중 하나가 필요합니다.</translation>
    </message>
    <message>
        <source>Export Image</source>
        <translation>이미지 내보내기</translation>
    </message>
    <message>
        <source>Export Presets</source>
        <translation>프리셋 내보내기</translation>
    </message>
    <message>
        <source>Export Presets…</source>
        <translation>프리셋 내보내기…</translation>
    </message>
    <message>
        <source>Export cancelled</source>
        <translation>내보내기 취소됨</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>내보내기…</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>즐겨찾기</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>즐겨찾기</translation>
    </message>
    <message>
        <source>Favorites are kept until you delete them.</source>
        <translation>즐겨찾기는 삭제할 때까지 보관됩니다.</translation>
    </message>
    <message>
        <source>Favorites do not count toward this limit.</source>
        <translation>즐겨찾기는 이 한도에 포함되지 않습니다.</translation>
    </message>
    <message>
        <source>Favorites storage</source>
        <translation>즐겨찾기 저장 공간</translation>
    </message>
    <message>
        <source>Fern</source>
        <translation>풀잎</translation>
    </message>
    <message>
        <source>File</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>Filled</source>
        <translation>채우기</translation>
    </message>
    <message>
        <source>Filter by source application</source>
        <translation>출처 앱으로 필터링</translation>
    </message>
    <message>
        <source>Find Sensitive Text</source>
        <translation>민감한 텍스트 찾기</translation>
    </message>
    <message>
        <source>Finding sensitive text…</source>
        <translation>민감한 텍스트를 찾는 중…</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>맞춤</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>이미지 맞춤</translation>
    </message>
    <message>
        <source>Fit more clipboard items in the library.</source>
        <translation>라이브러리에 더 많은 클립보드 항목을 표시합니다.</translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation>창에 맞추기</translation>
    </message>
    <message>
        <source>Fixed Pixel Size</source>
        <translation>고정 픽셀 크기</translation>
    </message>
    <message>
        <source>Flip Horizontally</source>
        <translation>가로로 뒤집기</translation>
    </message>
    <message>
        <source>Flip Vertically</source>
        <translation>세로로 뒤집기</translation>
    </message>
    <message>
        <source>Follow Text Lines</source>
        <translation>텍스트 줄 따라가기</translation>
    </message>
    <message>
        <source>For example, My Research Agent</source>
        <translation>예: 내 연구 에이전트</translation>
    </message>
    <message>
        <source>Forest</source>
        <translation>숲</translation>
    </message>
    <message>
        <source>Forever</source>
        <translation>영구</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>형식</translation>
    </message>
    <message>
        <source>Formatted previews are off: the web engine cannot start its sandbox here.</source>
        <translation>서식 있는 미리보기가 꺼져 있습니다: 이 환경에서는 웹 엔진이 샌드박스를 시작할 수 없습니다.</translation>
    </message>
    <message>
        <source>Formatted previews are off: the web engine failed to start.</source>
        <translation>서식 있는 미리보기가 꺼져 있습니다: 웹 엔진을 시작하지 못했습니다.</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>프레임</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>자유</translation>
    </message>
    <message>
        <source>Freeze Screen During Selection</source>
        <translation>선택하는 동안 화면 정지</translation>
    </message>
    <message>
        <source>From Screenshot</source>
        <translation>스크린샷에서</translation>
    </message>
    <message>
        <source>General</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>Glacier</source>
        <translation>빙하</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>유리</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>전역</translation>
    </message>
    <message>
        <source>Glow</source>
        <translation>글로우</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>그라데이션</translation>
    </message>
    <message>
        <source>Grant Access</source>
        <translation>접근 허용</translation>
    </message>
    <message>
        <source>Graph Paper</source>
        <translation>모눈종이</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>격자</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>그룹화</translation>
    </message>
    <message>
        <source>Half Size</source>
        <translation>절반 크기</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>높이</translation>
    </message>
    <message>
        <source>Hidden previews remain in Recent Screenshots. The last 10 seconds show a countdown; interacting restarts the timer.</source>
        <translation>숨겨진 미리보기는 최근 스크린샷에 남아 있습니다. 마지막 10초 동안 카운트다운이 표시되며, 조작하면 타이머가 다시 시작됩니다.</translation>
    </message>
    <message>
        <source>Hide Desktop Icons in Captures</source>
        <translation>캡처에서 데스크톱 아이콘 숨기기</translation>
    </message>
    <message>
        <source>Hide Inspector</source>
        <translation>속성 패널 숨기기</translation>
    </message>
    <message>
        <source>Hide Original</source>
        <translation>원본 숨기기</translation>
    </message>
    <message>
        <source>Hide Quillarbor Windows in Screenshots</source>
        <translation>스크린샷에서 Quillarbor 창 숨기기</translation>
    </message>
    <message>
        <source>Hide Until Needed</source>
        <translation>필요할 때까지 숨기기</translation>
    </message>
    <message>
        <source>Highlighter</source>
        <translation>형광펜</translation>
    </message>
    <message>
        <source>History</source>
        <translation>기록</translation>
    </message>
    <message>
        <source>History &amp; Storage</source>
        <translation>기록 및 저장 공간</translation>
    </message>
    <message>
        <source>History database</source>
        <translation>기록 데이터베이스</translation>
    </message>
    <message>
        <source>History tools can read saved clipboard text and file paths. You can turn this access off at any time.</source>
        <translation>기록 도구는 저장된 클립보드 텍스트와 파일 경로를 읽을 수 있습니다. 이 접근 권한은 언제든지 끌 수 있습니다.</translation>
    </message>
    <message>
        <source>Hold Shift while capturing to skip.</source>
        <translation>건너뛰려면 캡처할 때 Shift 키를 누르고 있으세요.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>가로</translation>
    </message>
    <message>
        <source>Horizontal Position</source>
        <translation>가로 위치</translation>
    </message>
    <message>
        <source>Hug</source>
        <translation>밀착</translation>
    </message>
    <message>
        <source>Ice</source>
        <translation>얼음</translation>
    </message>
    <message>
        <source>Ignore clipboard changes until you unlock this computer.</source>
        <translation>이 컴퓨터의 잠금을 해제할 때까지 클립보드 변경 사항을 무시합니다.</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>이미지</translation>
    </message>
    <message numerus="yes">
        <source>Image %lld x %lld</source>
        <translation>
            <numerusform>이미지 %lld × %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>Image Corners</source>
        <translation>이미지 모서리</translation>
    </message>
    <message>
        <source>Image Editing</source>
        <translation>이미지 편집</translation>
    </message>
    <message>
        <source>Image Host</source>
        <translation>이미지 호스트</translation>
    </message>
    <message>
        <source>Image Hosting</source>
        <translation>이미지 호스팅</translation>
    </message>
    <message>
        <source>Image Hosting Settings…</source>
        <translation>이미지 호스팅 설정…</translation>
    </message>
    <message>
        <source>Image Hosts</source>
        <translation>이미지 호스트</translation>
    </message>
    <message>
        <source>Image Preview</source>
        <translation>이미지 미리보기</translation>
    </message>
    <message>
        <source>Image Size</source>
        <translation>이미지 크기</translation>
    </message>
    <message>
        <source>Image canvas</source>
        <translation>이미지 캔버스</translation>
    </message>
    <message>
        <source>Image could not be loaded</source>
        <translation>이미지를 불러올 수 없음</translation>
    </message>
    <message>
        <source>Image editing</source>
        <translation>이미지 편집</translation>
    </message>
    <message>
        <source>Image file copied</source>
        <translation>이미지 파일 복사됨</translation>
    </message>
    <message>
        <source>Image hosting credentials could not be accessed in the keyring.</source>
        <translation>키링에 있는 이미지 호스팅 자격 증명에 접근할 수 없습니다.</translation>
    </message>
    <message>
        <source>Image not shown: its address is not secure (http)</source>
        <translation>이미지가 표시되지 않음: 주소가 안전하지 않습니다(http)</translation>
    </message>
    <message>
        <source>Image paste was interrupted. Please try again.</source>
        <translation>이미지 붙여넣기가 중단되었습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>이미지</translation>
    </message>
    <message>
        <source>Images and screenshot projects</source>
        <translation>이미지 및 스크린샷 프로젝트</translation>
    </message>
    <message>
        <source>Import Presets</source>
        <translation>프리셋 가져오기</translation>
    </message>
    <message>
        <source>Import Presets…</source>
        <translation>프리셋 가져오기…</translation>
    </message>
    <message>
        <source>Improve image matching in compatible Agent apps</source>
        <translation>호환되는 에이전트 앱에서 이미지 일치 정확도 높이기</translation>
    </message>
    <message>
        <source>In a Wayland session, paste, capture and global shortcuts reach X11 applications only.</source>
        <translation>Wayland 세션에서는 붙여넣기, 캡처 및 전역 단축키가 X11 애플리케이션에만 적용됩니다.</translation>
    </message>
    <message>
        <source>In the Quick Panel, right-click an image and choose Copy Original Image Reference. Paste it into this agent to read the original without enabling full history.</source>
        <translation>빠른 패널에서 이미지를 마우스 오른쪽 버튼으로 클릭하고 ‘원본 이미지 참조 복사’를 선택하세요. 이 에이전트에 붙여넣으면 전체 기록 접근을 켜지 않고도 원본을 읽을 수 있습니다.</translation>
    </message>
    <message>
        <source>Include Cursor</source>
        <translation>커서 포함</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>잉크</translation>
    </message>
    <message>
        <source>Inset</source>
        <translation>안쪽 여백</translation>
    </message>
    <message>
        <source>Inset Color</source>
        <translation>안쪽 여백 색상</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>속성 패널</translation>
    </message>
    <message>
        <source>Instagram Portrait</source>
        <translation>Instagram 세로</translation>
    </message>
    <message>
        <source>Instagram Square</source>
        <translation>Instagram 정사각형</translation>
    </message>
    <message>
        <source>Instagram Story</source>
        <translation>Instagram 스토리</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>업데이트 설치</translation>
    </message>
    <message>
        <source>Install and Relaunch</source>
        <translation>설치 후 다시 실행</translation>
    </message>
    <message>
        <source>Install on Quit</source>
        <translation>끝낼 때 설치</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>인터페이스</translation>
    </message>
    <message>
        <source>Invalid agent identifier.</source>
        <translation>에이전트 식별자가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>Invalid arguments: %@</source>
        <translation>인수가 올바르지 않습니다: %@</translation>
    </message>
    <message>
        <source>Invalid pairing request: %@</source>
        <translation>페어링 요청이 올바르지 않습니다: %@</translation>
    </message>
    <message>
        <source>Items stored</source>
        <translation>저장된 항목</translation>
    </message>
    <message>
        <source>JPEG doesn’t keep transparency. Transparent areas become white.</source>
        <translation>JPEG는 투명도를 유지하지 않습니다. 투명한 영역은 흰색이 됩니다.</translation>
    </message>
    <message>
        <source>Keep Original Format</source>
        <translation>원래 형식 유지</translation>
    </message>
    <message>
        <source>Keep clipboard history available as soon as you sign in.</source>
        <translation>로그인하자마자 클립보드 기록을 사용할 수 있게 합니다.</translation>
    </message>
    <message>
        <source>Keep in Corner</source>
        <translation>모서리에 두기</translation>
    </message>
    <message>
        <source>Keep non-favorites</source>
        <translation>즐겨찾기 외 항목 보관 기간</translation>
    </message>
    <message>
        <source>Keep scrolling in the same direction.</source>
        <translation>같은 방향으로 계속 스크롤하세요.</translation>
    </message>
    <message>
        <source>Keep the destination app visible behind the temporary panel.</source>
        <translation>임시 패널 뒤로 대상 앱이 보이도록 합니다.</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>키보드 단축키</translation>
    </message>
    <message>
        <source>Language &amp; Region</source>
        <translation>언어 및 지역</translation>
    </message>
    <message>
        <source>Last checked</source>
        <translation>마지막 확인</translation>
    </message>
    <message>
        <source>Last section removed. Continue from the previous position.</source>
        <translation>마지막 구간을 제거했습니다. 이전 위치에서 계속하세요.</translation>
    </message>
    <message>
        <source>Launch at Login Could Not Be Changed</source>
        <translation>로그인 시 실행을 변경할 수 없음</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>로그인 시 실행</translation>
    </message>
    <message>
        <source>Launch at login is not available.</source>
        <translation>로그인 시 실행을 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>라벤더</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>왼쪽</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>라이브러리</translation>
    </message>
    <message>
        <source>Library Appearance</source>
        <translation>라이브러리 모양</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>밝게</translation>
    </message>
    <message>
        <source>Light Color</source>
        <translation>빛 색상</translation>
    </message>
    <message>
        <source>Limited Access</source>
        <translation>제한된 접근</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>선</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>선형</translation>
    </message>
    <message>
        <source>Linen</source>
        <translation>리넨</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>선</translation>
    </message>
    <message>
        <source>Link Format</source>
        <translation>링크 형식</translation>
    </message>
    <message>
        <source>Link copied</source>
        <translation>링크 복사됨</translation>
    </message>
    <message>
        <source>LinkedIn</source>
        <translation>LinkedIn</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>링크</translation>
    </message>
    <message>
        <source>Load image</source>
        <translation>이미지 불러오기</translation>
    </message>
    <message>
        <source>Loading History…</source>
        <translation>기록을 불러오는 중…</translation>
    </message>
    <message>
        <source>Loading image...</source>
        <translation>이미지를 불러오는 중...</translation>
    </message>
    <message>
        <source>Local Configuration</source>
        <translation>로컬 구성</translation>
    </message>
    <message>
        <source>Local service checks passed. Open Quillarbor to resolve original images.</source>
        <translation>로컬 서비스 검사를 통과했습니다. 원본 이미지를 확인하려면 Quillarbor를 여세요.</translation>
    </message>
    <message>
        <source>Local service is ready. Reload Quillarbor in your client&apos;s MCP settings if its tools are missing.</source>
        <translation>로컬 서비스가 준비되었습니다. 도구가 보이지 않으면 클라이언트의 MCP 설정에서 Quillarbor를 다시 불러오세요.</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>Lock Annotation</source>
        <translation>주석 잠금</translation>
    </message>
    <message>
        <source>Lock Aspect Ratio</source>
        <translation>가로세로 비율 고정</translation>
    </message>
    <message>
        <source>Lock position</source>
        <translation>위치 잠금</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>잠금</translation>
    </message>
    <message>
        <source>Login Items Permission</source>
        <translation>로그인 항목 권한</translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation>무손실</translation>
    </message>
    <message>
        <source>MCP: exported, not yet loaded by a client</source>
        <translation>MCP: 내보냄, 아직 클라이언트가 불러오지 않음</translation>
    </message>
    <message>
        <source>MCP: registered</source>
        <translation>MCP: 등록됨</translation>
    </message>
    <message>
        <source>MCP: unavailable</source>
        <translation>MCP: 사용할 수 없음</translation>
    </message>
    <message>
        <source>Mac App Store</source>
        <translation>Mac App Store</translation>
    </message>
    <message>
        <source>Made for the Keyboard</source>
        <translation>키보드를 위한 설계</translation>
    </message>
    <message>
        <source>Make Default</source>
        <translation>기본값으로 설정</translation>
    </message>
    <message>
        <source>Manage History</source>
        <translation>기록 관리</translation>
    </message>
    <message>
        <source>Manage History...</source>
        <translation>기록 관리...</translation>
    </message>
    <message>
        <source>Manage Presets</source>
        <translation>프리셋 관리</translation>
    </message>
    <message>
        <source>Maximum items</source>
        <translation>최대 항목 수</translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation>메시</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>가운데</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>미드나이트</translation>
    </message>
    <message>
        <source>Midnight Dots</source>
        <translation>미드나이트 도트</translation>
    </message>
    <message>
        <source>Mint Dots</source>
        <translation>민트 도트</translation>
    </message>
    <message>
        <source>Mist</source>
        <translation>안개</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>모델</translation>
    </message>
    <message>
        <source>Moonstone</source>
        <translation>문스톤</translation>
    </message>
    <message>
        <source>More</source>
        <translation>더 보기</translation>
    </message>
    <message>
        <source>More Actions</source>
        <translation>추가 작업</translation>
    </message>
    <message>
        <source>Move Selection</source>
        <translation>선택 항목 이동</translation>
    </message>
    <message>
        <source>Move by 10 Pixels</source>
        <translation>10픽셀씩 이동</translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted.</source>
        <translation>즐겨찾기가 아닌 모든 항목을 최근 삭제된 항목으로 이동합니다.</translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted?</source>
        <translation>즐겨찾기가 아닌 모든 항목을 최근 삭제된 항목으로 이동하시겠습니까?</translation>
    </message>
    <message>
        <source>Move selected items to Recently Deleted.</source>
        <translation>선택 항목을 최근 삭제된 항목으로 이동합니다.</translation>
    </message>
    <message>
        <source>Move to choose · Tab switches windows · Click to capture · Esc cancels</source>
        <translation>움직여서 선택 · Tab으로 창 전환 · 클릭하여 캡처 · Esc로 취소</translation>
    </message>
    <message>
        <source>Multiple Selection</source>
        <translation>여러 항목 선택</translation>
    </message>
    <message>
        <source>My Preset</source>
        <translation>내 프리셋</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Neutrals</source>
        <translation>뉴트럴</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>안 함</translation>
    </message>
    <message>
        <source>Night Grid</source>
        <translation>나이트 그리드</translation>
    </message>
    <message>
        <source>No Custom Exclusions</source>
        <translation>사용자 지정 제외 항목 없음</translation>
    </message>
    <message>
        <source>No Recent Copies</source>
        <translation>최근 복사 항목 없음</translation>
    </message>
    <message>
        <source>No Results</source>
        <translation>결과 없음</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>선택 항목 없음</translation>
    </message>
    <message>
        <source>No full-quality image file is available.</source>
        <translation>원본 화질의 이미지 파일이 없습니다.</translation>
    </message>
    <message>
        <source>No local file is available.</source>
        <translation>사용 가능한 로컬 파일이 없습니다.</translation>
    </message>
    <message>
        <source>No local source file is available.</source>
        <translation>사용 가능한 로컬 원본 파일이 없습니다.</translation>
    </message>
    <message>
        <source>No new section could be added. Review the image, then continue or finish.</source>
        <translation>새 구간을 추가할 수 없습니다. 이미지를 확인한 다음 계속하거나 완료하세요.</translation>
    </message>
    <message>
        <source>No results for “%@”</source>
        <translation>“%@”에 대한 결과 없음</translation>
    </message>
    <message>
        <source>No screen locker answers on the session bus, so locking cannot pause capture here.</source>
        <translation>세션 버스에서 응답하는 화면 잠금 프로그램이 없어, 여기서는 잠가도 기록을 일시 중지할 수 없습니다.</translation>
    </message>
    <message>
        <source>No space left on the disk that holds the history.</source>
        <translation>기록이 저장된 디스크에 남은 공간이 없습니다.</translation>
    </message>
    <message>
        <source>No text found in this region</source>
        <translation>이 영역에서 텍스트를 찾을 수 없음</translation>
    </message>
    <message>
        <source>No uploads yet</source>
        <translation>아직 업로드 없음</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>노이즈</translation>
    </message>
    <message>
        <source>Non-favorite storage limit</source>
        <translation>즐겨찾기 외 항목 저장 공간 한도</translation>
    </message>
    <message>
        <source>None</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>Northern Lights</source>
        <translation>북극광</translation>
    </message>
    <message>
        <source>Not Authorized</source>
        <translation>허용되지 않음</translation>
    </message>
    <message>
        <source>Not available in this version.</source>
        <translation>이 버전에서는 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>선택되지 않음</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>번호</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Ocean</source>
        <translation>바다</translation>
    </message>
    <message>
        <source>Ocean Glow</source>
        <translation>바다 글로우</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>끔</translation>
    </message>
    <message>
        <source>Older non-favorite items are moved to Recently Deleted automatically.</source>
        <translation>오래된 즐겨찾기 외 항목은 자동으로 최근 삭제된 항목으로 이동됩니다.</translation>
    </message>
    <message>
        <source>Older non-favorite items move to Recently Deleted when this limit is reached. 1 MiB = 1,048,576 bytes.</source>
        <translation>이 한도에 도달하면 오래된 즐겨찾기 외 항목이 최근 삭제된 항목으로 이동합니다. 1MiB = 1,048,576바이트.</translation>
    </message>
    <message>
        <source>Ollama (On This Computer)</source>
        <translation>Ollama(이 컴퓨터)</translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose another translation service in Settings.</source>
        <translation>이 컴퓨터에서는 기기 내 번역을 사용할 수 없습니다. 설정에서 다른 번역 서비스를 선택하세요.</translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose the OpenAI-compatible API, for example the Ollama preset on this computer.</source>
        <translation>이 컴퓨터에서는 기기 내 번역을 사용할 수 없습니다. OpenAI 호환 API를 선택하세요(예: 이 컴퓨터의 Ollama 프리셋).</translation>
    </message>
    <message>
        <source>Only %@ permission is accepted by default.</source>
        <translation>기본적으로 %@ 권한만 허용됩니다.</translation>
    </message>
    <message>
        <source>Only images matched to the current submission and copies into its workspace are allowed. Full clipboard history is not shared.</source>
        <translation>현재 제출 내용과 일치하는 이미지와 해당 작업 공간으로의 복사만 허용됩니다. 전체 클립보드 기록은 공유되지 않습니다.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>불투명도</translation>
    </message>
    <message>
        <source>Opacity needs a compositing window manager: without one, windows behind the pin cannot show through.</source>
        <translation>불투명도를 사용하려면 컴포지팅 창 관리자가 필요합니다. 없으면 고정된 이미지 뒤의 창이 비쳐 보이지 않습니다.</translation>
    </message>
    <message>
        <source>Open Arrow</source>
        <translation>열린 화살표</translation>
    </message>
    <message>
        <source>Open Each Image in a New Window</source>
        <translation>각 이미지를 새 창에서 열기</translation>
    </message>
    <message>
        <source>Open Graph</source>
        <translation>Open Graph</translation>
    </message>
    <message>
        <source>Open Image or Project…</source>
        <translation>이미지 또는 프로젝트 열기…</translation>
    </message>
    <message>
        <source>Open Quick Panel</source>
        <translation>빠른 패널 열기</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>설정 열기</translation>
    </message>
    <message>
        <source>Open With…</source>
        <translation>다른 앱으로 열기…</translation>
    </message>
    <message>
        <source>Open in Browser</source>
        <translation>브라우저에서 열기</translation>
    </message>
    <message>
        <source>Open in Editor</source>
        <translation>편집기에서 열기</translation>
    </message>
    <message>
        <source>Open preview when a large image becomes selected in the Quick Panel.</source>
        <translation>빠른 패널에서 큰 이미지가 선택되면 미리보기를 엽니다.</translation>
    </message>
    <message>
        <source>Open the menu for additional item actions.</source>
        <translation>항목의 추가 작업 메뉴를 엽니다.</translation>
    </message>
    <message>
        <source>OpenAI-Compatible API</source>
        <translation>OpenAI 호환 API</translation>
    </message>
    <message>
        <source>Opening images…</source>
        <translation>이미지를 여는 중…</translation>
    </message>
    <message>
        <source>Opening image…</source>
        <translation>이미지를 여는 중…</translation>
    </message>
    <message>
        <source>Opening project…</source>
        <translation>프로젝트를 여는 중…</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>오키드</translation>
    </message>
    <message>
        <source>Origin Link could not start: %@</source>
        <translation>Origin Link를 시작할 수 없습니다: %@</translation>
    </message>
    <message>
        <source>Origin Link did not respond.</source>
        <translation>Origin Link가 응답하지 않았습니다.</translation>
    </message>
    <message>
        <source>Origin Link request failed.</source>
        <translation>Origin Link 요청에 실패했습니다.</translation>
    </message>
    <message>
        <source>Origin Link socket path is too long.</source>
        <translation>Origin Link 소켓 경로가 너무 깁니다.</translation>
    </message>
    <message numerus="yes">
        <source>Origin Link: %lld Agents Connected</source>
        <translation>
            <numerusform>Origin Link: 에이전트 %lld개 연결됨</numerusform>
        </translation>
    </message>
    <message>
        <source>Origin Link: Not Connected</source>
        <translation>Origin Link: 연결되지 않음</translation>
    </message>
    <message>
        <source>Origin Link: available</source>
        <translation>Origin Link: 사용 가능</translation>
    </message>
    <message>
        <source>Origin Link: unavailable</source>
        <translation>Origin Link: 사용할 수 없음</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>원본</translation>
    </message>
    <message>
        <source>Original Size</source>
        <translation>원래 크기</translation>
    </message>
    <message>
        <source>Original copied</source>
        <translation>원본 복사됨</translation>
    </message>
    <message>
        <source>Original image could not be loaded.</source>
        <translation>원본 이미지를 불러올 수 없습니다.</translation>
    </message>
    <message>
        <source>Original image references + MCP</source>
        <translation>원본 이미지 참조 + MCP</translation>
    </message>
    <message>
        <source>Original image references copied</source>
        <translation>원본 이미지 참조 복사됨</translation>
    </message>
    <message>
        <source>Original image references work with local MCP clients without a submission hook. Ordinary image attachments require the client to preserve an exact identity; compressed previews may not match. Websites and remote agents need a separate local-file transport.</source>
        <translation>원본 이미지 참조는 제출 훅이 없는 로컬 MCP 클라이언트에서도 작동합니다. 일반 이미지 첨부는 클라이언트가 이미지의 동일성을 정확히 유지해야 하며, 압축된 미리보기는 일치하지 않을 수 있습니다. 웹사이트와 원격 에이전트에는 별도의 로컬 파일 전송 방식이 필요합니다.</translation>
    </message>
    <message>
        <source>Original images, files, and generated thumbnails.</source>
        <translation>원본 이미지, 파일 및 생성된 썸네일.</translation>
    </message>
    <message>
        <source>Original path copied</source>
        <translation>원본 경로 복사됨</translation>
    </message>
    <message>
        <source>Original pixel dimensions are preserved. Smart Lossless chooses the smaller supported file. Original files and animations may retain metadata.</source>
        <translation>원래 픽셀 크기가 유지됩니다. 스마트 무손실은 지원되는 형식 중 더 작은 파일을 선택합니다. 원본 파일과 애니메이션에는 메타데이터가 남을 수 있습니다.</translation>
    </message>
    <message>
        <source>Original references work through standard MCP. If the tool list is missing, reload the Quillarbor server in this client&apos;s MCP settings.</source>
        <translation>원본 참조는 표준 MCP를 통해 작동합니다. 도구 목록이 보이지 않으면 이 클라이언트의 MCP 설정에서 Quillarbor 서버를 다시 불러오세요.</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>기타</translation>
    </message>
    <message>
        <source>Padding</source>
        <translation>여백</translation>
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
        <translation>캔버스 이동</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>Paste Image</source>
        <translation>이미지 붙여넣기</translation>
    </message>
    <message>
        <source>Paste Selected</source>
        <translation>선택 항목 붙여넣기</translation>
    </message>
    <message>
        <source>Paste Selection</source>
        <translation>선택 항목 붙여넣기</translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation>일반 텍스트로 붙여넣기</translation>
    </message>
    <message>
        <source>Paste automatically</source>
        <translation>자동으로 붙여넣기</translation>
    </message>
    <message>
        <source>Paste normally. Use the original.</source>
        <translation>평소처럼 붙여넣고, 원본 그대로 사용하세요.</translation>
    </message>
    <message>
        <source>Paste original image references</source>
        <translation>원본 이미지 참조 붙여넣기</translation>
    </message>
    <message>
        <source>Paste selected items into the previous application.</source>
        <translation>선택 항목을 이전 애플리케이션에 붙여넣습니다.</translation>
    </message>
    <message>
        <source>Paste text without its original formatting.</source>
        <translation>원래 서식 없이 텍스트를 붙여넣습니다.</translation>
    </message>
    <message>
        <source>Paste the service&apos;s API key</source>
        <translation>서비스의 API 키 붙여넣기</translation>
    </message>
    <message>
        <source>Pastel</source>
        <translation>파스텔</translation>
    </message>
    <message>
        <source>Pasting images from the Quick Panel into this app shares exact originals through a reference. Normal image copying remains available.</source>
        <translation>빠른 패널에서 이 앱으로 이미지를 붙여넣으면 원본 그대로가 참조를 통해 공유됩니다. 일반 이미지 복사도 계속 사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>Pasting images…</source>
        <translation>이미지를 붙여넣는 중…</translation>
    </message>
    <message>
        <source>Path Prefix</source>
        <translation>경로 접두사</translation>
    </message>
    <message>
        <source>Path-style URLs</source>
        <translation>경로 방식 URL</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>패턴</translation>
    </message>
    <message>
        <source>Pattern Opacity</source>
        <translation>패턴 불투명도</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>일시 중지</translation>
    </message>
    <message>
        <source>Pause Recording</source>
        <translation>기록 일시 중지</translation>
    </message>
    <message>
        <source>Pause Until Tomorrow</source>
        <translation>내일까지 일시 중지</translation>
    </message>
    <message>
        <source>Pause capture while the screen is locked</source>
        <translation>화면이 잠겨 있는 동안 기록 일시 중지</translation>
    </message>
    <message>
        <source>Pause for 30 Minutes</source>
        <translation>30분 동안 일시 중지</translation>
    </message>
    <message>
        <source>Peach Sky</source>
        <translation>복숭아빛 하늘</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>연필</translation>
    </message>
    <message>
        <source>Permanently delete every item in Recently Deleted?</source>
        <translation>최근 삭제된 항목의 모든 항목을 영구적으로 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>Permanently delete selected items?</source>
        <translation>선택 항목을 영구적으로 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>Permanently delete trash after</source>
        <translation>휴지통 영구 삭제 기간</translation>
    </message>
    <message>
        <source>Permanently remove every item currently in Recently Deleted.</source>
        <translation>현재 최근 삭제된 항목에 있는 모든 항목을 영구적으로 제거합니다.</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>권한</translation>
    </message>
    <message>
        <source>Permissions are stored independently for each connected agent.</source>
        <translation>권한은 연결된 에이전트마다 따로 저장됩니다.</translation>
    </message>
    <message>
        <source>Pick Color from Screen</source>
        <translation>화면에서 색상 선택</translation>
    </message>
    <message>
        <source>Pin to Screen</source>
        <translation>화면에 고정</translation>
    </message>
    <message>
        <source>Pixel Magnifier</source>
        <translation>픽셀 돋보기</translation>
    </message>
    <message>
        <source>Pixelate</source>
        <translation>모자이크</translation>
    </message>
    <message>
        <source>Pixelation Strength</source>
        <translation>모자이크 강도</translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation>픽셀</translation>
    </message>
    <message>
        <source>Place matched source files in the workspace used by this agent.</source>
        <translation>일치하는 원본 파일을 이 에이전트가 사용하는 작업 공간에 둡니다.</translation>
    </message>
    <message>
        <source>Plain Text</source>
        <translation>일반 텍스트</translation>
    </message>
    <message>
        <source>Play sound when a copy is saved</source>
        <translation>복사한 내용이 저장되면 소리 재생</translation>
    </message>
    <message>
        <source>Porcelain</source>
        <translation>포슬린</translation>
    </message>
    <message>
        <source>Preparing Quillarbor %1…</source>
        <translation>Quillarbor %1 준비 중…</translation>
    </message>
    <message>
        <source>Preparing image…</source>
        <translation>이미지 준비 중…</translation>
    </message>
    <message>
        <source>Preparing output…</source>
        <translation>출력 준비 중…</translation>
    </message>
    <message>
        <source>Preparing text recognition for first use…</source>
        <translation>처음 사용을 위해 텍스트 인식을 준비하는 중…</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>프리셋</translation>
    </message>
    <message>
        <source>Preset archive (*.json)</source>
        <translation>프리셋 아카이브 (*.json)</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>미리보기</translation>
    </message>
    <message>
        <source>Preview Position</source>
        <translation>미리보기 위치</translation>
    </message>
    <message>
        <source>Preview hidden to protect this value.</source>
        <translation>이 값을 보호하기 위해 미리보기를 숨겼습니다.</translation>
    </message>
    <message>
        <source>Preview sound</source>
        <translation>소리 미리 듣기</translation>
    </message>
    <message>
        <source>Preview the primary selected item.</source>
        <translation>선택한 항목 중 주 항목을 미리 봅니다.</translation>
    </message>
    <message>
        <source>Preview will hide in 10 seconds</source>
        <translation>미리보기가 10초 후에 숨겨집니다</translation>
    </message>
    <message>
        <source>Previews will collapse soon</source>
        <translation>미리보기가 곧 접힙니다</translation>
    </message>
    <message>
        <source>Printable keys need a modifier so search remains usable.</source>
        <translation>검색을 계속 사용할 수 있도록 문자 키에는 보조 키가 필요합니다.</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>인쇄…</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>개인정보 보호</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>개인정보 보호 및 보안</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>개인정보 처리방침</translation>
    </message>
    <message>
        <source>Private Diagnostics</source>
        <translation>비공개 진단</translation>
    </message>
    <message>
        <source>Processed on this computer</source>
        <translation>이 컴퓨터에서 처리됨</translation>
    </message>
    <message>
        <source>Product Hunt</source>
        <translation>Product Hunt</translation>
    </message>
    <message>
        <source>Prompt Hook + MCP</source>
        <translation>프롬프트 훅 + MCP</translation>
    </message>
    <message>
        <source>Prompt hook: installed</source>
        <translation>프롬프트 훅: 설치됨</translation>
    </message>
    <message>
        <source>Prompt hook: not used</source>
        <translation>프롬프트 훅: 사용 안 함</translation>
    </message>
    <message>
        <source>Prompt hook: unavailable</source>
        <translation>프롬프트 훅: 사용할 수 없음</translation>
    </message>
    <message>
        <source>Prompt text, image content, full paths, and credentials are never written to diagnostic logs.</source>
        <translation>프롬프트 텍스트, 이미지 내용, 전체 경로 및 자격 증명은 진단 로그에 절대 기록되지 않습니다.</translation>
    </message>
    <message>
        <source>Protection</source>
        <translation>보호</translation>
    </message>
    <message>
        <source>Public Image URL</source>
        <translation>공개 이미지 URL</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>품질</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>대기 중</translation>
    </message>
    <message>
        <source>Quick Panel</source>
        <translation>빠른 패널</translation>
    </message>
    <message>
        <source>Quick Panel Preview</source>
        <translation>빠른 패널 미리보기</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>빠른 설정</translation>
    </message>
    <message>
        <source>Quillarbor</source>
        <translation>Quillarbor</translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2.</source>
        <translation>Quillarbor %1 버전을 사용할 수 있습니다(현재 버전: %2).</translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2. Would you like to install it now?</source>
        <translation>Quillarbor %1 버전을 사용할 수 있습니다(현재 버전: %2). 지금 설치하시겠습니까?</translation>
    </message>
    <message>
        <source>Quillarbor %1 is ready to install</source>
        <translation>Quillarbor %1 버전을 설치할 준비가 되었습니다</translation>
    </message>
    <message>
        <source>Quillarbor %1 is the newest version available.</source>
        <translation>현재 사용 가능한 최신 버전은 Quillarbor %1입니다.</translation>
    </message>
    <message>
        <source>Quillarbor Capture</source>
        <translation>Quillarbor 캡처</translation>
    </message>
    <message>
        <source>Quillarbor Library</source>
        <translation>Quillarbor 라이브러리</translation>
    </message>
    <message>
        <source>Quillarbor Scrolling Capture</source>
        <translation>Quillarbor 스크롤 캡처</translation>
    </message>
    <message>
        <source>Quillarbor cannot exclude itself.</source>
        <translation>Quillarbor 자신은 제외할 수 없습니다.</translation>
    </message>
    <message>
        <source>Quillarbor denied the request.</source>
        <translation>Quillarbor가 요청을 거부했습니다.</translation>
    </message>
    <message>
        <source>Quillarbor did not quit</source>
        <translation>Quillarbor가 종료되지 않았습니다</translation>
    </message>
    <message>
        <source>Quillarbor edited image (full quality):</source>
        <translation>Quillarbor 편집된 이미지(원본 화질):</translation>
    </message>
    <message>
        <source>Quillarbor helper exit: %@</source>
        <translation>Quillarbor 도우미 종료 코드: %@</translation>
    </message>
    <message>
        <source>Quillarbor helper signal: %@</source>
        <translation>Quillarbor 도우미 신호: %@</translation>
    </message>
    <message>
        <source>Quillarbor is not running or Origin Link is unavailable.</source>
        <translation>Quillarbor가 실행 중이 아니거나 Origin Link를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>Quillarbor may not write to the folder that holds the history.</source>
        <translation>Quillarbor에 기록이 저장된 폴더에 쓸 권한이 없습니다.</translation>
    </message>
    <message>
        <source>Quillarbor must be running before an agent can connect.</source>
        <translation>에이전트를 연결하려면 Quillarbor가 실행 중이어야 합니다.</translation>
    </message>
    <message>
        <source>Quillarbor native helpers are incomplete.</source>
        <translation>Quillarbor 도우미 프로그램이 불완전합니다.</translation>
    </message>
    <message>
        <source>Quillarbor original images (full quality):</source>
        <translation>Quillarbor 원본 이미지(원본 화질):</translation>
    </message>
    <message>
        <source>Quillarbor removes the oldest non-favorite items when this limit is reached.</source>
        <translation>이 한도에 도달하면 Quillarbor가 즐겨찾기가 아닌 가장 오래된 항목을 제거합니다.</translation>
    </message>
    <message>
        <source>Quillarbor returned an invalid broker response.</source>
        <translation>Quillarbor가 올바르지 않은 브로커 응답을 반환했습니다.</translation>
    </message>
    <message>
        <source>Quillarbor will ignore clipboard changes made by this application.</source>
        <translation>Quillarbor는 이 애플리케이션이 만든 클립보드 변경 사항을 무시합니다.</translation>
    </message>
    <message>
        <source>Quillarbor will remove only its managed MCP entry, prompt hook, and local credential for this agent.</source>
        <translation>Quillarbor는 이 에이전트에 대해 관리하는 MCP 항목, 프롬프트 훅 및 로컬 자격 증명만 제거합니다.</translation>
    </message>
    <message>
        <source>Quit Quillarbor</source>
        <translation>Quillarbor 끝내기</translation>
    </message>
    <message>
        <source>Qwen (International)</source>
        <translation>Qwen(국제)</translation>
    </message>
    <message>
        <source>Qwen (Mainland China)</source>
        <translation>Qwen(중국 본토)</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>방사형</translation>
    </message>
    <message>
        <source>Read images matched to the current prompt</source>
        <translation>현재 프롬프트와 일치하는 이미지 읽기</translation>
    </message>
    <message>
        <source>Read these original images with Quillarbor in the current workspace.</source>
        <translation>현재 작업 공간에서 Quillarbor로 이 원본 이미지를 읽으세요.</translation>
    </message>
    <message>
        <source>Read this edited image with Quillarbor in the current workspace.</source>
        <translation>현재 작업 공간에서 Quillarbor로 이 편집된 이미지를 읽으세요.</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>최근 사용</translation>
    </message>
    <message>
        <source>Recent Copies</source>
        <translation>최근 복사 항목</translation>
    </message>
    <message>
        <source>Recent Images</source>
        <translation>최근 이미지</translation>
    </message>
    <message>
        <source>Recent Screenshots</source>
        <translation>최근 스크린샷</translation>
    </message>
    <message numerus="yes">
        <source>Recent Screenshots: %lld</source>
        <translation>
            <numerusform>최근 스크린샷: %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>Recent screenshots stay on this computer for seven days. Export or enable history to keep them longer.</source>
        <translation>최근 스크린샷은 이 컴퓨터에 7일 동안 보관됩니다. 더 오래 보관하려면 내보내거나 기록을 켜세요.</translation>
    </message>
    <message>
        <source>Recently Deleted</source>
        <translation>최근 삭제된 항목</translation>
    </message>
    <message>
        <source>Recently Deleted Is Empty</source>
        <translation>최근 삭제된 항목이 비어 있음</translation>
    </message>
    <message>
        <source>Recently Deleted storage</source>
        <translation>최근 삭제된 항목 저장 공간</translation>
    </message>
    <message>
        <source>Recognition runs on this computer. Shortcuts can be changed in Shortcuts.</source>
        <translation>인식은 이 컴퓨터에서 실행됩니다. 단축키는 단축키 설정에서 변경할 수 있습니다.</translation>
    </message>
    <message>
        <source>Recognize Screen Text</source>
        <translation>화면 텍스트 인식</translation>
    </message>
    <message>
        <source>Recognize Text</source>
        <translation>텍스트 인식</translation>
    </message>
    <message>
        <source>Recognize and Translate Screen Text</source>
        <translation>화면 텍스트 인식 및 번역</translation>
    </message>
    <message>
        <source>Recognize and Translate Text</source>
        <translation>텍스트 인식 및 번역</translation>
    </message>
    <message>
        <source>Recognized Text</source>
        <translation>인식된 텍스트</translation>
    </message>
    <message>
        <source>Recognized text is copied automatically with a brief notification. Turn this on to also review and edit the result.</source>
        <translation>인식된 텍스트는 짧은 알림과 함께 자동으로 복사됩니다. 이 옵션을 켜면 결과를 검토하고 편집할 수도 있습니다.</translation>
    </message>
    <message>
        <source>Recognized text is sent to this service only when you translate. The API key stays in this computer&apos;s keyring.</source>
        <translation>인식된 텍스트는 번역할 때만 이 서비스로 전송됩니다. API 키는 이 컴퓨터의 키링에 보관됩니다.</translation>
    </message>
    <message>
        <source>Recognizing text…</source>
        <translation>텍스트 인식 중…</translation>
    </message>
    <message>
        <source>Record clipboard history</source>
        <translation>클립보드 기록 저장</translation>
    </message>
    <message>
        <source>Recoverable until the trash retention period ends; empty Recently Deleted to free this space now.</source>
        <translation>휴지통 보관 기간이 끝날 때까지 복구할 수 있습니다. 지금 이 공간을 확보하려면 최근 삭제된 항목을 비우세요.</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>사각형</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>다시 실행</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>리전</translation>
    </message>
    <message>
        <source>Release Notes:</source>
        <translation>릴리스 노트:</translation>
    </message>
    <message>
        <source>Release to recognize text</source>
        <translation>놓으면 텍스트를 인식합니다</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>나중에 알림</translation>
    </message>
    <message>
        <source>Remind Me in 24 Hours</source>
        <translation>24시간 후에 알림</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>Remove %@</source>
        <translation>%@ 제거</translation>
    </message>
    <message>
        <source>Remove Image Host?</source>
        <translation>이미지 호스트를 제거하시겠습니까?</translation>
    </message>
    <message>
        <source>Remove Selected from Favorites</source>
        <translation>선택 항목을 즐겨찾기에서 제거</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>즐겨찾기에서 제거</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>복구</translation>
    </message>
    <message>
        <source>Repair Connection</source>
        <translation>연결 복구</translation>
    </message>
    <message>
        <source>Representations</source>
        <translation>데이터 형식</translation>
    </message>
    <message>
        <source>Request is expired, already used, or bound to another agent.</source>
        <translation>요청이 만료되었거나 이미 사용되었거나 다른 에이전트에 연결되어 있습니다.</translation>
    </message>
    <message>
        <source>Reset Crop</source>
        <translation>자르기 재설정</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>복원</translation>
    </message>
    <message>
        <source>Restore All Defaults</source>
        <translation>모두 기본값으로 복원</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>기본값으로 복원</translation>
    </message>
    <message>
        <source>Restore Default Actions</source>
        <translation>기본 작업으로 복원</translation>
    </message>
    <message>
        <source>Restore Screenshot Preview</source>
        <translation>스크린샷 미리보기 복원</translation>
    </message>
    <message>
        <source>Resume Recording</source>
        <translation>기록 재개</translation>
    </message>
    <message>
        <source>Retention</source>
        <translation>보관</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>다시 시도</translation>
    </message>
    <message>
        <source>Retry Upload</source>
        <translation>업로드 다시 시도</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Return to the previous app and paste the Quick Panel selection. Quillarbor sends one Ctrl+V, which needs synthetic input (XTEST).</source>
        <translation>이전 앱으로 돌아가 빠른 패널에서 선택한 항목을 붙여넣습니다. Quillarbor는 Ctrl+V를 한 번 보내므로 합성 입력(XTEST)이 필요합니다.</translation>
    </message>
    <message>
        <source>Reverse Direction</source>
        <translation>방향 반전</translation>
    </message>
    <message>
        <source>Review Suggested Redactions</source>
        <translation>가리기 제안 검토</translation>
    </message>
    <message>
        <source>Review the image before sharing. Detection can miss sensitive information.</source>
        <translation>공유하기 전에 이미지를 확인하세요. 감지 기능이 민감한 정보를 놓칠 수 있습니다.</translation>
    </message>
    <message>
        <source>Ribbons</source>
        <translation>리본</translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation>서식 있는 텍스트</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>오른쪽</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>장미</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>오른쪽으로 회전</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>크게 둥글게</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>둥글게</translation>
    </message>
    <message>
        <source>Sage</source>
        <translation>세이지</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>모래</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Save Editable Project…</source>
        <translation>편집 가능한 프로젝트 저장…</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>프리셋 저장</translation>
    </message>
    <message>
        <source>Save Preset…</source>
        <translation>프리셋 저장…</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>프로젝트 저장</translation>
    </message>
    <message>
        <source>Save and Test Upload</source>
        <translation>저장 후 업로드 테스트</translation>
    </message>
    <message>
        <source>Save copied text, images, and files so they remain available later.</source>
        <translation>복사한 텍스트, 이미지 및 파일을 저장하여 나중에도 사용할 수 있게 합니다.</translation>
    </message>
    <message>
        <source>Save to Clipboard History</source>
        <translation>클립보드 기록에 저장</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>저장됨</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>저장…</translation>
    </message>
    <message>
        <source>Screen Recording Permission</source>
        <translation>화면 녹화 권한</translation>
    </message>
    <message>
        <source>Screen capture needs an X11 session.</source>
        <translation>화면 캡처에는 X11 세션이 필요합니다.</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>스크린샷</translation>
    </message>
    <message>
        <source>Screenshot Tools</source>
        <translation>스크린샷 도구</translation>
    </message>
    <message>
        <source>Screenshot project (*.quillarborshot)</source>
        <translation>스크린샷 프로젝트 (*.quillarborshot)</translation>
    </message>
    <message>
        <source>Screenshot shortcuts can be changed in Shortcuts.</source>
        <translation>스크린샷 단축키는 단축키 설정에서 변경할 수 있습니다.</translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation>스크린샷</translation>
    </message>
    <message>
        <source>Scroll Horizontally</source>
        <translation>가로 스크롤 캡처</translation>
    </message>
    <message>
        <source>Scroll Vertically</source>
        <translation>세로 스크롤 캡처</translation>
    </message>
    <message>
        <source>Scroll slowly, then choose Finish.</source>
        <translation>천천히 스크롤한 다음 완료를 선택하세요.</translation>
    </message>
    <message>
        <source>Scrolling Capture</source>
        <translation>스크롤 캡처</translation>
    </message>
    <message>
        <source>Scrolling stopped. Review the image, continue, or finish.</source>
        <translation>스크롤이 멈췄습니다. 이미지를 확인하고 계속하거나 완료하세요.</translation>
    </message>
    <message>
        <source>Seam</source>
        <translation>이음매</translation>
    </message>
    <message>
        <source>Search Applications</source>
        <translation>애플리케이션 검색</translation>
    </message>
    <message>
        <source>Search Settings</source>
        <translation>설정 검색</translation>
    </message>
    <message>
        <source>Search clipboard history (Ctrl+F)</source>
        <translation>클립보드 기록 검색(Ctrl+F)</translation>
    </message>
    <message>
        <source>Search clipboard...</source>
        <translation>클립보드 검색...</translation>
    </message>
    <message>
        <source>Search complete clipboard history</source>
        <translation>전체 클립보드 기록 검색</translation>
    </message>
    <message>
        <source>Search history</source>
        <translation>기록 검색</translation>
    </message>
    <message>
        <source>Search index, metadata, and clipboard text.</source>
        <translation>검색 색인, 메타데이터 및 클립보드 텍스트.</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>초</translation>
    </message>
    <message>
        <source>Seconds (15–3600)</source>
        <translation>초(15~3600)</translation>
    </message>
    <message>
        <source>Secret Access Key</source>
        <translation>비밀 액세스 키</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>선택</translation>
    </message>
    <message>
        <source>Select All Annotations</source>
        <translation>모든 주석 선택</translation>
    </message>
    <message>
        <source>Select Another Region</source>
        <translation>다른 영역 선택</translation>
    </message>
    <message>
        <source>Select Start, then scroll inside the outline</source>
        <translation>시작을 선택한 다음 윤곽선 안에서 스크롤하세요</translation>
    </message>
    <message>
        <source>Select a screen region to extract text without saving a screenshot.</source>
        <translation>화면 영역을 선택하면 스크린샷을 저장하지 않고 텍스트를 추출합니다.</translation>
    </message>
    <message>
        <source>Select a screen region to recognize its text and translate it with the service chosen in Settings.</source>
        <translation>화면 영역을 선택하면 텍스트를 인식하고 설정에서 선택한 서비스로 번역합니다.</translation>
    </message>
    <message>
        <source>Select an item to inspect its source and formats.</source>
        <translation>항목을 선택하면 출처와 형식을 확인할 수 있습니다.</translation>
    </message>
    <message>
        <source>Select annotations to change their style, or choose a tool to draw.</source>
        <translation>주석을 선택하여 스타일을 변경하거나, 도구를 선택하여 그리세요.</translation>
    </message>
    <message>
        <source>Selected annotation</source>
        <translation>선택한 주석</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>선택 항목</translation>
    </message>
    <message>
        <source>Send Backward</source>
        <translation>뒤로 보내기</translation>
    </message>
    <message>
        <source>Send Full-Quality Originals</source>
        <translation>원본을 원본 화질로 보내기</translation>
    </message>
    <message>
        <source>Send by Email…</source>
        <translation>이메일로 보내기…</translation>
    </message>
    <message>
        <source>Sensitive content</source>
        <translation>민감한 콘텐츠</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>서비스</translation>
    </message>
    <message>
        <source>Session Token (Optional)</source>
        <translation>세션 토큰(선택 사항)</translation>
    </message>
    <message>
        <source>Set up a translation service in Settings › Text Recognition &amp; Translation.</source>
        <translation>설정 › 텍스트 인식 및 번역에서 번역 서비스를 설정하세요.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Settings for new annotations of this tool.</source>
        <translation>이 도구로 새로 만드는 주석의 설정입니다.</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>설정...</translation>
    </message>
    <message>
        <source>Setup Failed</source>
        <translation>설정 실패</translation>
    </message>
    <message>
        <source>Setup Instructions</source>
        <translation>설정 안내</translation>
    </message>
    <message>
        <source>Setup prompt copied</source>
        <translation>설정 프롬프트 복사됨</translation>
    </message>
    <message>
        <source>Setup prompt copied. Paste it into your agent to continue.</source>
        <translation>설정 프롬프트가 복사되었습니다. 계속하려면 에이전트에 붙여넣으세요.</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>그림자</translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation>그림자 불투명도</translation>
    </message>
    <message>
        <source>Share Originals, Keep History Private</source>
        <translation>원본은 공유하고, 기록은 비공개로</translation>
    </message>
    <message>
        <source>Share…</source>
        <translation>공유…</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>직각</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>단축키</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>표시</translation>
    </message>
    <message>
        <source>Show / Hide Pinned Images</source>
        <translation>고정된 이미지 표시/숨기기</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>세부 정보 표시</translation>
    </message>
    <message>
        <source>Show Floating Preview</source>
        <translation>떠 있는 미리보기 표시</translation>
    </message>
    <message>
        <source>Show Inspector</source>
        <translation>속성 패널 표시</translation>
    </message>
    <message>
        <source>Show More</source>
        <translation>더 보기</translation>
    </message>
    <message>
        <source>Show More Uploads</source>
        <translation>업로드 더 보기</translation>
    </message>
    <message>
        <source>Show Quick Panel from any application.</source>
        <translation>어떤 애플리케이션에서든 빠른 패널을 표시합니다.</translation>
    </message>
    <message numerus="yes">
        <source>Show Recent Screenshots (%lld)</source>
        <translation>
            <numerusform>최근 스크린샷 표시(%lld)</numerusform>
        </translation>
    </message>
    <message>
        <source>Show Recognized Text Window</source>
        <translation>인식된 텍스트 창 표시</translation>
    </message>
    <message>
        <source>Show Screenshot Count in Tray</source>
        <translation>트레이에 스크린샷 개수 표시</translation>
    </message>
    <message>
        <source>Show icon in task bar</source>
        <translation>작업 표시줄에 아이콘 표시</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>파일 관리자에서 보기</translation>
    </message>
    <message>
        <source>Show source applications</source>
        <translation>출처 앱 표시</translation>
    </message>
    <message>
        <source>Show the hidden value</source>
        <translation>숨겨진 값 표시</translation>
    </message>
    <message>
        <source>Show the next part of the text</source>
        <translation>텍스트의 다음 부분 표시</translation>
    </message>
    <message>
        <source>Show the selected file in the file manager.</source>
        <translation>선택한 파일을 파일 관리자에서 보여 줍니다.</translation>
    </message>
    <message>
        <source>Showing the first %1 of %2 characters.</source>
        <translation>전체 %2자 중 처음 %1자를 표시하고 있습니다.</translation>
    </message>
    <message>
        <source>Shown as code: the text reads as code rather than Markdown.</source>
        <translation>코드로 표시됨: 이 텍스트는 Markdown이 아니라 코드로 판단되었습니다.</translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation>무작위</translation>
    </message>
    <message>
        <source>Sign in to NodeImage with NodeSeek, then copy your API key from its API panel.</source>
        <translation>NodeSeek으로 NodeImage에 로그인한 다음 API 패널에서 API 키를 복사하세요.</translation>
    </message>
    <message>
        <source>Sign in to an X11 session, or one with XWayland, and start Quillarbor there.</source>
        <translation>X11 세션 또는 XWayland를 사용하는 세션에 로그인한 다음 그곳에서 Quillarbor를 실행하세요.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>이 버전 건너뛰기</translation>
    </message>
    <message>
        <source>Slate</source>
        <translation>슬레이트</translation>
    </message>
    <message>
        <source>Smart Lossless</source>
        <translation>스마트 무손실</translation>
    </message>
    <message>
        <source>Social</source>
        <translation>소셜</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>소프트</translation>
    </message>
    <message>
        <source>Soft Chime</source>
        <translation>부드러운 차임</translation>
    </message>
    <message>
        <source>Soft Tap</source>
        <translation>부드러운 탭</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>소프트웨어 업데이트</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>단색</translation>
    </message>
    <message>
        <source>Solid Redaction</source>
        <translation>단색 가리기</translation>
    </message>
    <message>
        <source>Some clients preserve this marker; original references work even when they do not.</source>
        <translation>일부 클라이언트는 이 표시를 유지합니다. 유지하지 않아도 원본 참조는 작동합니다.</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>사운드</translation>
    </message>
    <message>
        <source>Sound volume</source>
        <translation>음량</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>출처</translation>
    </message>
    <message>
        <source>Source Application</source>
        <translation>출처 앱</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>스페이스</translation>
    </message>
    <message>
        <source>Space + Drag</source>
        <translation>Space + 드래그</translation>
    </message>
    <message>
        <source>Spotlight</source>
        <translation>스포트라이트</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>퍼짐</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>Start Color</source>
        <translation>시작 색상</translation>
    </message>
    <message>
        <source>Step Counter</source>
        <translation>단계 번호</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>저장 공간</translation>
    </message>
    <message>
        <source>Storage Policy</source>
        <translation>저장 공간 정책</translation>
    </message>
    <message>
        <source>Storage Usage</source>
        <translation>저장 공간 사용량</translation>
    </message>
    <message>
        <source>Storage used</source>
        <translation>사용 중인 저장 공간</translation>
    </message>
    <message>
        <source>Stored locally</source>
        <translation>로컬에 저장됨</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>선 두께</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>스타일</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>스타일</translation>
    </message>
    <message>
        <source>Suggest Background Color</source>
        <translation>배경 색상 추천</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>노을</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>System</source>
        <translation>시스템</translation>
    </message>
    <message>
        <source>System Language</source>
        <translation>시스템 언어</translation>
    </message>
    <message>
        <source>System Permissions</source>
        <translation>시스템 권한</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Tapered Arrow</source>
        <translation>끝이 가는 화살표</translation>
    </message>
    <message>
        <source>Technical Details</source>
        <translation>기술 세부 정보</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>테스트</translation>
    </message>
    <message>
        <source>Test Image</source>
        <translation>테스트 이미지</translation>
    </message>
    <message>
        <source>Test Translation</source>
        <translation>번역 테스트</translation>
    </message>
    <message>
        <source>Test upload succeeded</source>
        <translation>테스트 업로드 성공</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>텍스트</translation>
    </message>
    <message>
        <source>Text Background</source>
        <translation>텍스트 배경</translation>
    </message>
    <message>
        <source>Text Recognition</source>
        <translation>텍스트 인식</translation>
    </message>
    <message>
        <source>Text Recognition &amp; Translation</source>
        <translation>텍스트 인식 및 번역</translation>
    </message>
    <message>
        <source>Text Size</source>
        <translation>텍스트 크기</translation>
    </message>
    <message>
        <source>Text copied to clipboard</source>
        <translation>텍스트가 클립보드에 복사됨</translation>
    </message>
    <message>
        <source>Text recognition failed. Try again.</source>
        <translation>텍스트 인식에 실패했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Text recognition is not available. Install the Tesseract language data and try again.</source>
        <translation>텍스트 인식을 사용할 수 없습니다. Tesseract 언어 데이터를 설치한 다음 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Text recognition took too long. Try again with this image or select a smaller area.</source>
        <translation>텍스트 인식에 시간이 너무 오래 걸렸습니다. 이 이미지로 다시 시도하거나 더 작은 영역을 선택하세요.</translation>
    </message>
    <message>
        <source>Text recognition was interrupted. Try again.</source>
        <translation>텍스트 인식이 중단되었습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>질감</translation>
    </message>
    <message>
        <source>That shortcut is already in use.</source>
        <translation>해당 단축키는 이미 사용 중입니다.</translation>
    </message>
    <message>
        <source>That shortcut is assigned to another Quillarbor action.</source>
        <translation>해당 단축키는 다른 Quillarbor 작업에 할당되어 있습니다.</translation>
    </message>
    <message>
        <source>The Quick Panel shortcut could not be registered. Choose another shortcut in Settings.</source>
        <translation>빠른 패널 단축키를 등록할 수 없습니다. 설정에서 다른 단축키를 선택하세요.</translation>
    </message>
    <message>
        <source>The Quillarbor pairing request timed out.</source>
        <translation>Quillarbor 페어링 요청 시간이 초과되었습니다.</translation>
    </message>
    <message>
        <source>The Quillarbor pairing request was denied.</source>
        <translation>Quillarbor 페어링 요청이 거부되었습니다.</translation>
    </message>
    <message>
        <source>The X server&apos;s %@ extension</source>
        <translation>X 서버의 %@ 확장</translation>
    </message>
    <message>
        <source>The answer was too large to read.</source>
        <translation>응답이 너무 커서 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The approval could not be saved.</source>
        <translation>승인을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>The capture overlay could not take the keyboard. Close the window holding it and try again.</source>
        <translation>캡처 오버레이가 키보드를 가져올 수 없습니다. 키보드를 점유한 창을 닫고 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The capture was interrupted because a display changed.</source>
        <translation>디스플레이가 변경되어 캡처가 중단되었습니다.</translation>
    </message>
    <message>
        <source>The clipboard does not contain an image.</source>
        <translation>클립보드에 이미지가 없습니다.</translation>
    </message>
    <message>
        <source>The connection configuration could not be read.</source>
        <translation>연결 구성을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The connection to the translation service broke off. Try again.</source>
        <translation>번역 서비스와의 연결이 끊어졌습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The denial could not be saved.</source>
        <translation>거부를 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>The disk that holds the history is read-only.</source>
        <translation>기록이 저장된 디스크가 읽기 전용입니다.</translation>
    </message>
    <message>
        <source>The downloaded update does not match its SHA-256 checksum, so it was not installed.</source>
        <translation>다운로드한 업데이트가 SHA-256 체크섬과 일치하지 않아 설치하지 않았습니다.</translation>
    </message>
    <message>
        <source>The downloaded update is not the size the update information gives, so it was not installed.</source>
        <translation>다운로드한 업데이트의 크기가 업데이트 정보와 달라 설치하지 않았습니다.</translation>
    </message>
    <message>
        <source>The existing quillarbor registration is not managed by Quillarbor.</source>
        <translation>기존 quillarbor 등록은 Quillarbor가 관리하지 않습니다.</translation>
    </message>
    <message>
        <source>The file couldn’t be saved.</source>
        <translation>파일을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>The full-resolution image is unavailable.</source>
        <translation>전체 해상도 이미지를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>The global shortcut works while Quillarbor is running, even when another app is active.</source>
        <translation>전역 단축키는 Quillarbor가 실행 중이면 다른 앱이 활성 상태여도 작동합니다.</translation>
    </message>
    <message>
        <source>The host closed the connection.</source>
        <translation>호스트가 연결을 닫았습니다.</translation>
    </message>
    <message>
        <source>The host did not return a valid image URL. Check your upload history before retrying.</source>
        <translation>호스트가 유효한 이미지 URL을 반환하지 않았습니다. 다시 시도하기 전에 업로드 기록을 확인하세요.</translation>
    </message>
    <message>
        <source>The host name could not be found.</source>
        <translation>호스트 이름을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>The host refused the connection.</source>
        <translation>호스트가 연결을 거부했습니다.</translation>
    </message>
    <message>
        <source>The host&apos;s certificate could not be verified.</source>
        <translation>호스트의 인증서를 확인할 수 없습니다.</translation>
    </message>
    <message>
        <source>The image could not be read for the upload.</source>
        <translation>업로드할 이미지를 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The image could not be rendered.</source>
        <translation>이미지를 렌더링할 수 없습니다.</translation>
    </message>
    <message>
        <source>The image exceeds the host&apos;s upload limit. Choose compression in Image Hosting settings.</source>
        <translation>이미지가 호스트의 업로드 한도를 초과합니다. 이미지 호스팅 설정에서 압축을 선택하세요.</translation>
    </message>
    <message>
        <source>The image host could not be reached. Check your connection and try again.</source>
        <translation>이미지 호스트에 연결할 수 없습니다. 연결을 확인하고 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The image host did not answer in time. Check your upload history before retrying.</source>
        <translation>이미지 호스트가 제때 응답하지 않았습니다. 다시 시도하기 전에 업로드 기록을 확인하세요.</translation>
    </message>
    <message>
        <source>The image host rejected the request. Check your upload history before retrying.</source>
        <translation>이미지 호스트가 요청을 거부했습니다. 다시 시도하기 전에 업로드 기록을 확인하세요.</translation>
    </message>
    <message>
        <source>The image host&apos;s quota or rate limit was reached. Try again later.</source>
        <translation>이미지 호스트의 할당량 또는 요청 빈도 한도에 도달했습니다. 나중에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The installed MCP server or prompt hook failed its health check.</source>
        <translation>설치된 MCP 서버 또는 프롬프트 훅이 상태 검사를 통과하지 못했습니다.</translation>
    </message>
    <message>
        <source>The item could not be placed on the clipboard.</source>
        <translation>항목을 클립보드에 넣을 수 없습니다.</translation>
    </message>
    <message>
        <source>The limit applies only to active non-favorite history. Recently Deleted, favorites, screenshot projects and the database are separate.</source>
        <translation>한도는 즐겨찾기가 아닌 활성 기록에만 적용됩니다. 최근 삭제된 항목, 즐겨찾기, 스크린샷 프로젝트 및 데이터베이스는 별도입니다.</translation>
    </message>
    <message>
        <source>The operation failed.</source>
        <translation>작업에 실패했습니다.</translation>
    </message>
    <message>
        <source>The original image could not be read.</source>
        <translation>원본 이미지를 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The pairing request could not be saved.</source>
        <translation>페어링 요청을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>The path could not be placed on the clipboard.</source>
        <translation>경로를 클립보드에 넣을 수 없습니다.</translation>
    </message>
    <message>
        <source>The preview could not be shown: %1</source>
        <translation>미리보기를 표시할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>프린터를 시작할 수 없습니다.</translation>
    </message>
    <message>
        <source>The printer stopped before the last page.</source>
        <translation>마지막 페이지 전에 프린터가 멈췄습니다.</translation>
    </message>
    <message>
        <source>The private local folder containing history data.</source>
        <translation>기록 데이터가 들어 있는 비공개 로컬 폴더.</translation>
    </message>
    <message>
        <source>The prompt event did not arrive in time.</source>
        <translation>프롬프트 이벤트가 제시간에 도착하지 않았습니다.</translation>
    </message>
    <message>
        <source>The prompt event is too large.</source>
        <translation>프롬프트 이벤트가 너무 큽니다.</translation>
    </message>
    <message>
        <source>The prompt&apos;s images could not be identified in time.</source>
        <translation>프롬프트의 이미지를 제시간에 식별할 수 없습니다.</translation>
    </message>
    <message>
        <source>The public image URL must allow viewing without signing in. It is separate from the upload endpoint.</source>
        <translation>공개 이미지 URL은 로그인하지 않고도 볼 수 있어야 합니다. 업로드 엔드포인트와는 별개입니다.</translation>
    </message>
    <message>
        <source>The relative path could not be copied.</source>
        <translation>상대 경로를 복사할 수 없습니다.</translation>
    </message>
    <message>
        <source>The repaired MCP server failed its health check.</source>
        <translation>복구된 MCP 서버가 상태 검사를 통과하지 못했습니다.</translation>
    </message>
    <message>
        <source>The saved credentials will be removed. Uploaded images will remain on the host.</source>
        <translation>저장된 자격 증명이 제거됩니다. 업로드한 이미지는 호스트에 남습니다.</translation>
    </message>
    <message>
        <source>The screen image could not be read.</source>
        <translation>화면 이미지를 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The screenshot could not be copied.</source>
        <translation>스크린샷을 복사할 수 없습니다.</translation>
    </message>
    <message>
        <source>The screenshot could not be rendered.</source>
        <translation>스크린샷을 렌더링할 수 없습니다.</translation>
    </message>
    <message>
        <source>The screenshot could not be shared: %1</source>
        <translation>스크린샷을 공유할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>The screenshot shortcut is in use. Choose another shortcut in Settings.</source>
        <translation>스크린샷 단축키가 사용 중입니다. 설정에서 다른 단축키를 선택하세요.</translation>
    </message>
    <message>
        <source>The selected application does not have a desktop-file id.</source>
        <translation>선택한 애플리케이션에 desktop-file id가 없습니다.</translation>
    </message>
    <message>
        <source>The selected items use different tools.</source>
        <translation>선택한 항목들은 서로 다른 도구를 사용합니다.</translation>
    </message>
    <message>
        <source>The selected shortcut could not be registered.</source>
        <translation>선택한 단축키를 등록할 수 없습니다.</translation>
    </message>
    <message>
        <source>The selected window changed. Return to it and click Start, or scroll manually.</source>
        <translation>선택한 창이 바뀌었습니다. 그 창으로 돌아가 시작을 클릭하거나 직접 스크롤하세요.</translation>
    </message>
    <message>
        <source>The text could not be placed on the clipboard.</source>
        <translation>텍스트를 클립보드에 넣을 수 없습니다.</translation>
    </message>
    <message>
        <source>The total number of entries currently in your library.</source>
        <translation>현재 라이브러리에 있는 항목의 총 개수입니다.</translation>
    </message>
    <message>
        <source>The transfer failed.</source>
        <translation>전송에 실패했습니다.</translation>
    </message>
    <message>
        <source>The translation service could not be reached. Try again.</source>
        <translation>번역 서비스에 연결할 수 없습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The translation service did not answer in time. Try again.</source>
        <translation>번역 서비스가 제때 응답하지 않았습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The translation service returned no text. Try again.</source>
        <translation>번역 서비스가 텍스트를 반환하지 않았습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The update archive could not be read: %@</source>
        <translation>업데이트 아카이브를 읽을 수 없습니다: %@</translation>
    </message>
    <message>
        <source>The update archive holds too many entries.</source>
        <translation>업데이트 아카이브에 항목이 너무 많습니다.</translation>
    </message>
    <message>
        <source>The update archive holds version %@ instead of %@.</source>
        <translation>업데이트 아카이브에 %@ 버전이 들어 있습니다(예상 버전: %@).</translation>
    </message>
    <message>
        <source>The update archive is damaged: %@</source>
        <translation>업데이트 아카이브가 손상되었습니다: %@</translation>
    </message>
    <message>
        <source>The update archive is not a complete Quillarbor release, so it was not installed.</source>
        <translation>업데이트 아카이브가 완전한 Quillarbor 릴리스가 아니어서 설치하지 않았습니다.</translation>
    </message>
    <message>
        <source>The update archive unpacks to too much data.</source>
        <translation>업데이트 아카이브의 압축을 풀면 데이터가 너무 많습니다.</translation>
    </message>
    <message>
        <source>The update could not be downloaded: %@</source>
        <translation>업데이트를 다운로드할 수 없습니다: %@</translation>
    </message>
    <message>
        <source>The update could not be installed: %@: %@</source>
        <translation>업데이트를 설치할 수 없습니다: %@: %@</translation>
    </message>
    <message>
        <source>The update could not be saved: %@</source>
        <translation>업데이트를 저장할 수 없습니다: %@</translation>
    </message>
    <message>
        <source>The update could not be unpacked: %@: %@</source>
        <translation>업데이트의 압축을 풀 수 없습니다: %@: %@</translation>
    </message>
    <message>
        <source>The update failed</source>
        <translation>업데이트 실패</translation>
    </message>
    <message>
        <source>The update information could not be read.</source>
        <translation>업데이트 정보를 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The update information is larger than 1 MiB.</source>
        <translation>업데이트 정보가 1MiB보다 큽니다.</translation>
    </message>
    <message>
        <source>The update information is not signed by Quillarbor&apos;s developers, so it was ignored.</source>
        <translation>업데이트 정보에 Quillarbor 개발자의 서명이 없어 무시했습니다.</translation>
    </message>
    <message>
        <source>The update information is older than information Quillarbor received before, so it was ignored.</source>
        <translation>업데이트 정보가 Quillarbor가 이전에 받은 정보보다 오래되어 무시했습니다.</translation>
    </message>
    <message>
        <source>The update is installed when Quillarbor quits. Relaunch now to start using it.</source>
        <translation>업데이트는 Quillarbor를 끝낼 때 설치됩니다. 지금 사용하려면 다시 실행하세요.</translation>
    </message>
    <message>
        <source>The update server answered with status %@.</source>
        <translation>업데이트 서버가 오류 상태 코드로 응답했습니다: %@</translation>
    </message>
    <message>
        <source>The update server could not be reached: %@</source>
        <translation>업데이트 서버에 연결할 수 없습니다: %@</translation>
    </message>
    <message>
        <source>The update server did not answer over a secure connection (HTTPS), so nothing was downloaded.</source>
        <translation>업데이트 서버가 보안 연결(HTTPS)로 응답하지 않아 아무것도 다운로드하지 않았습니다.</translation>
    </message>
    <message>
        <source>The update server did not answer within 30 seconds.</source>
        <translation>업데이트 서버가 30초 이내에 응답하지 않았습니다.</translation>
    </message>
    <message>
        <source>The update server sent a larger file than the update information gives.</source>
        <translation>업데이트 서버가 업데이트 정보에 명시된 것보다 큰 파일을 보냈습니다.</translation>
    </message>
    <message>
        <source>The update server stopped answering for 30 seconds.</source>
        <translation>업데이트 서버의 응답이 도중에 30초 동안 끊겼습니다.</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a file with set-id bits (&quot;%@&quot;).</source>
        <translation>업데이트를 설치하지 않았습니다: 아카이브에 set-id 비트가 설정된 파일이 들어 있습니다(&quot;%@&quot;).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a path that leads outside its folder (&quot;%@&quot;).</source>
        <translation>업데이트를 설치하지 않았습니다: 아카이브에 폴더 밖을 가리키는 경로가 들어 있습니다(&quot;%@&quot;).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a path through a file (&quot;%@&quot;).</source>
        <translation>업데이트를 설치하지 않았습니다: 아카이브에 파일을 거쳐 가는 경로가 들어 있습니다(&quot;%@&quot;).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds an entry that is not a plain file or folder (&quot;%@&quot;).</source>
        <translation>업데이트를 설치하지 않았습니다: 아카이브에 일반 파일이나 폴더가 아닌 항목이 들어 있습니다(&quot;%@&quot;).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds the same path twice (&quot;%@&quot;).</source>
        <translation>업데이트를 설치하지 않았습니다: 아카이브에 같은 경로가 두 번 들어 있습니다(&quot;%@&quot;).</translation>
    </message>
    <message>
        <source>The update&apos;s program is not executable.</source>
        <translation>업데이트에 포함된 프로그램에 실행 권한이 없습니다.</translation>
    </message>
    <message>
        <source>There is nothing to print.</source>
        <translation>인쇄할 내용이 없습니다.</translation>
    </message>
    <message>
        <source>These items will be removed from this library and cannot be restored.</source>
        <translation>이 항목들은 라이브러리에서 제거되며 복원할 수 없습니다.</translation>
    </message>
    <message>
        <source>This connection will be able to search saved clipboard text and file paths. Other connections keep their own permissions.</source>
        <translation>이 연결은 저장된 클립보드 텍스트와 파일 경로를 검색할 수 있게 됩니다. 다른 연결은 각자의 권한을 유지합니다.</translation>
    </message>
    <message>
        <source>This copy of Quillarbor is managed by your system. Update it through your package manager.</source>
        <translation>이 Quillarbor는 시스템에서 관리합니다. 패키지 관리자를 통해 업데이트하세요.</translation>
    </message>
    <message>
        <source>This copy of Quillarbor was not installed from a Quillarbor release folder of your own, so it cannot replace itself. Update it through your package manager.</source>
        <translation>이 Quillarbor는 사용자 소유의 Quillarbor 릴리스 폴더에서 설치되지 않았으므로 스스로를 교체할 수 없습니다. 패키지 관리자를 통해 업데이트하세요.</translation>
    </message>
    <message>
        <source>This document cannot be previewed: the preview engine could not be loaded.</source>
        <translation>이 문서는 미리 볼 수 없습니다: 미리보기 엔진을 불러올 수 없습니다.</translation>
    </message>
    <message>
        <source>This grants access only to exactly matched images in the current prompt and allows copies into its current workspace. Clipboard history search remains off.</source>
        <translation>현재 프롬프트와 정확히 일치하는 이미지에만 접근을 허용하고, 현재 작업 공간으로의 복사를 허용합니다. 클립보드 기록 검색은 계속 꺼져 있습니다.</translation>
    </message>
    <message>
        <source>This image format cannot be uploaded without losing quality or animation. Choose another host or format.</source>
        <translation>이 이미지 형식은 품질이나 애니메이션을 잃지 않고는 업로드할 수 없습니다. 다른 호스트나 형식을 선택하세요.</translation>
    </message>
    <message>
        <source>This image format is not supported.</source>
        <translation>이 이미지 형식은 지원되지 않습니다.</translation>
    </message>
    <message>
        <source>This image is too large. Export a smaller area or separate sections.</source>
        <translation>이 이미지는 너무 큽니다. 더 작은 영역을 내보내거나 구간을 나누세요.</translation>
    </message>
    <message>
        <source>This image project is invalid or too large.</source>
        <translation>이 이미지 프로젝트가 올바르지 않거나 너무 큽니다.</translation>
    </message>
    <message>
        <source>This revokes the local credential. Remove the copied Quillarbor configuration from your client separately. Other connections are unaffected.</source>
        <translation>로컬 자격 증명을 취소합니다. 복사한 Quillarbor 구성은 클라이언트에서 따로 제거하세요. 다른 연결에는 영향을 주지 않습니다.</translation>
    </message>
    <message>
        <source>This text could not be rendered, so it is shown as plain text.</source>
        <translation>이 텍스트는 렌더링할 수 없어 일반 텍스트로 표시됩니다.</translation>
    </message>
    <message>
        <source>This text is no longer in the history.</source>
        <translation>이 텍스트는 더 이상 기록에 없습니다.</translation>
    </message>
    <message>
        <source>Tints</source>
        <translation>틴트</translation>
    </message>
    <message>
        <source>Toggle Favorite</source>
        <translation>즐겨찾기 전환</translation>
    </message>
    <message>
        <source>Toggle Inspector</source>
        <translation>속성 패널 표시 전환</translation>
    </message>
    <message>
        <source>Tool keys work on the canvas. Text fields keep normal typing.</source>
        <translation>도구 키는 캔버스에서 작동합니다. 텍스트 필드에서는 평소처럼 입력할 수 있습니다.</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>도구 모음</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>도구</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>위쪽</translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation>왼쪽 위</translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation>오른쪽 위</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>번역</translation>
    </message>
    <message>
        <source>Translate Into</source>
        <translation>번역할 언어</translation>
    </message>
    <message>
        <source>Translating…</source>
        <translation>번역 중…</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>번역</translation>
    </message>
    <message>
        <source>Translation Result</source>
        <translation>번역 결과</translation>
    </message>
    <message>
        <source>Translation Service</source>
        <translation>번역 서비스</translation>
    </message>
    <message>
        <source>Translation copied to clipboard</source>
        <translation>번역이 클립보드에 복사됨</translation>
    </message>
    <message>
        <source>Translation failed (%d).</source>
        <translation>번역에 실패했습니다(%d).</translation>
    </message>
    <message>
        <source>Translation failed (%d): %@</source>
        <translation>번역에 실패했습니다(%d): %@</translation>
    </message>
    <message>
        <source>Translation is not available in this version of Quillarbor.</source>
        <translation>이 버전의 Quillarbor에서는 번역을 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>Translucent Quick Panel</source>
        <translation>반투명 빠른 패널</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>다시 시도</translation>
    </message>
    <message>
        <source>Try a different word or filter.</source>
        <translation>다른 단어나 필터를 사용해 보세요.</translation>
    </message>
    <message>
        <source>Try another search or filter.</source>
        <translation>다른 검색어나 필터를 사용해 보세요.</translation>
    </message>
    <message>
        <source>Turn off to capture Quillarbor windows. Capture controls are always excluded.</source>
        <translation>끄면 Quillarbor 창도 캡처합니다. 캡처 컨트롤은 항상 제외됩니다.</translation>
    </message>
    <message>
        <source>Turn on the %@ extension in the X server&apos;s configuration.</source>
        <translation>X 서버 구성에서 %@ 확장을 켜세요.</translation>
    </message>
    <message>
        <source>Turn on “Launch at login” in Quillarbor&apos;s General settings.</source>
        <translation>Quillarbor의 일반 설정에서 ‘로그인 시 실행’을 켜세요.</translation>
    </message>
    <message>
        <source>Type shortcut</source>
        <translation>단축키 입력</translation>
    </message>
    <message>
        <source>Type to search. Tab enters results, arrow keys select, Return pastes, and Space previews. Right-click a card for its actions.</source>
        <translation>입력하여 검색합니다. Tab 키로 결과로 이동하고, 화살표 키로 선택하며, Enter 키로 붙여넣고, Space 키로 미리 봅니다. 카드를 마우스 오른쪽 버튼으로 클릭하면 작업을 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>UU Remote</source>
        <translation>UU Remote</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>사용할 수 없음</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>실행 취소</translation>
    </message>
    <message>
        <source>Undo Section</source>
        <translation>구간 실행 취소</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>그룹 해제</translation>
    </message>
    <message>
        <source>Universal MCP</source>
        <translation>범용 MCP</translation>
    </message>
    <message>
        <source>Universal MCP · manual invocation</source>
        <translation>범용 MCP · 수동 호출</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>알 수 없음</translation>
    </message>
    <message>
        <source>Unknown App</source>
        <translation>알 수 없는 앱</translation>
    </message>
    <message>
        <source>Unknown command %@.</source>
        <translation>알 수 없는 명령 %@입니다.</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>무제한</translation>
    </message>
    <message>
        <source>Unlock Annotation</source>
        <translation>주석 잠금 해제</translation>
    </message>
    <message>
        <source>Unlock Pinned Images</source>
        <translation>고정된 이미지 잠금 해제</translation>
    </message>
    <message>
        <source>Unlock position</source>
        <translation>위치 잠금 해제</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>위쪽</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>업데이트 있음</translation>
    </message>
    <message>
        <source>Update this connection without pairing again or changing its permissions.</source>
        <translation>다시 페어링하거나 권한을 바꾸지 않고 이 연결을 업데이트합니다.</translation>
    </message>
    <message>
        <source>Updates are not available in this build of Quillarbor.</source>
        <translation>이 Quillarbor 빌드에서는 업데이트를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>Updates are not available: the update feed address is not HTTPS.</source>
        <translation>업데이트를 사용할 수 없습니다: 업데이트 피드 주소가 HTTPS가 아닙니다.</translation>
    </message>
    <message>
        <source>Updates are not available: this build of Quillarbor carries no update feed address or signing key.</source>
        <translation>업데이트를 사용할 수 없습니다: 이 Quillarbor 빌드에는 업데이트 피드 주소나 서명 키가 없습니다.</translation>
    </message>
    <message>
        <source>Updates are not checked while Quillarbor runs in test mode.</source>
        <translation>Quillarbor가 테스트 모드로 실행되는 동안에는 업데이트를 확인하지 않습니다.</translation>
    </message>
    <message>
        <source>Updating image…</source>
        <translation>이미지 업데이트 중…</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>업로드</translation>
    </message>
    <message>
        <source>Upload Format</source>
        <translation>업로드 형식</translation>
    </message>
    <message>
        <source>Upload History</source>
        <translation>업로드 기록</translation>
    </message>
    <message>
        <source>Upload Image</source>
        <translation>이미지 업로드</translation>
    </message>
    <message>
        <source>Upload Preferences</source>
        <translation>업로드 설정</translation>
    </message>
    <message>
        <source>Upload access denied. Check your credentials and bucket permissions.</source>
        <translation>업로드 접근이 거부되었습니다. 자격 증명과 버킷 권한을 확인하세요.</translation>
    </message>
    <message>
        <source>Upload complete</source>
        <translation>업로드 완료</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>업로드 실패</translation>
    </message>
    <message>
        <source>Upload interrupted. Check your upload history before retrying.</source>
        <translation>업로드가 중단되었습니다. 다시 시도하기 전에 업로드 기록을 확인하세요.</translation>
    </message>
    <message>
        <source>Upload selected images directly to your own image hosting account.</source>
        <translation>선택한 이미지를 내 이미지 호스팅 계정에 바로 업로드합니다.</translation>
    </message>
    <message>
        <source>Upload to</source>
        <translation>업로드:</translation>
    </message>
    <message>
        <source>Upload to Image Host</source>
        <translation>이미지 호스트에 업로드</translation>
    </message>
    <message>
        <source>Upload to Image Host…</source>
        <translation>이미지 호스트에 업로드…</translation>
    </message>
    <message>
        <source>Uploaded images will remain on the host.</source>
        <translation>업로드한 이미지는 호스트에 남습니다.</translation>
    </message>
    <message>
        <source>Uploaded, but the public image URL could not be verified. Check the public domain and access settings.</source>
        <translation>업로드했지만 공개 이미지 URL을 확인할 수 없습니다. 공개 도메인과 접근 설정을 확인하세요.</translation>
    </message>
    <message>
        <source>Uploaded; check image link</source>
        <translation>업로드됨, 이미지 링크를 확인하세요</translation>
    </message>
    <message>
        <source>Uploading…</source>
        <translation>업로드 중…</translation>
    </message>
    <message>
        <source>Uploads a small sample image to your host. It remains there until you delete it on the host&apos;s website.</source>
        <translation>작은 샘플 이미지를 호스트에 업로드합니다. 이 이미지는 호스트 웹사이트에서 삭제할 때까지 남아 있습니다.</translation>
    </message>
    <message>
        <source>Usage against the current non-favorite storage limit.</source>
        <translation>현재 즐겨찾기 외 항목 저장 공간 한도 대비 사용량입니다.</translation>
    </message>
    <message>
        <source>Usage: %@</source>
        <translation>사용법: %@</translation>
    </message>
    <message>
        <source>Use 0 for free sizing. Release the mouse to capture; Escape cancels.</source>
        <translation>0이면 크기를 자유롭게 정합니다. 마우스 버튼을 놓으면 캡처하고, Esc 키로 취소합니다.</translation>
    </message>
    <message>
        <source>Use Copy Original Image Reference on an image, then paste into your agent. It reads only those exact originals. Full clipboard history is a separate permission.</source>
        <translation>이미지에서 ‘원본 이미지 참조 복사’를 사용한 다음 에이전트에 붙여넣으세요. 에이전트는 해당 원본만 읽습니다. 전체 클립보드 기록은 별도의 권한입니다.</translation>
    </message>
    <message>
        <source>Use PNG</source>
        <translation>PNG 사용</translation>
    </message>
    <message>
        <source>Use Workspace</source>
        <translation>이 작업 공간 사용</translation>
    </message>
    <message>
        <source>Use compact history rows</source>
        <translation>기록 행을 간결하게 표시</translation>
    </message>
    <message>
        <source>Use the system appearance or keep Quillarbor light or dark.</source>
        <translation>시스템 모양을 따르거나 Quillarbor를 항상 밝게 또는 어둡게 유지합니다.</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>사용 횟수</translation>
    </message>
    <message>
        <source>Used for automatic paste and automatic scrolling. Manual copying and scrolling remain available.</source>
        <translation>자동 붙여넣기와 자동 스크롤에 사용됩니다. 수동 복사와 스크롤은 계속 사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>Used for screenshots and screen text recognition. Images are processed on this computer.</source>
        <translation>스크린샷과 화면 텍스트 인식에 사용됩니다. 이미지는 이 컴퓨터에서 처리됩니다.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>버전</translation>
    </message>
    <message>
        <source>Version %@ available</source>
        <translation>버전 %@ 사용 가능</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>세로</translation>
    </message>
    <message>
        <source>Vertical Position</source>
        <translation>세로 위치</translation>
    </message>
    <message>
        <source>Vibrant</source>
        <translation>비비드</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>원본 보기</translation>
    </message>
    <message>
        <source>View update %@</source>
        <translation>업데이트 %@ 보기</translation>
    </message>
    <message>
        <source>Violet Glow</source>
        <translation>바이올렛 글로우</translation>
    </message>
    <message>
        <source>Waiting for a stable overlap. Scroll slowly or pause animations.</source>
        <translation>안정적인 겹침을 기다리는 중입니다. 천천히 스크롤하거나 애니메이션을 일시 중지하세요.</translation>
    </message>
    <message>
        <source>Wallpaper</source>
        <translation>배경 화면</translation>
    </message>
    <message>
        <source>Warm Paper</source>
        <translation>따뜻한 종이</translation>
    </message>
    <message>
        <source>Water Drop</source>
        <translation>물방울</translation>
    </message>
    <message>
        <source>Waves</source>
        <translation>물결</translation>
    </message>
    <message>
        <source>WebP Compression</source>
        <translation>WebP 압축</translation>
    </message>
    <message>
        <source>When hidden, use the tray icon or shortcut. Open image editors temporarily keep Quillarbor in the task bar and the window switcher.</source>
        <translation>숨겨져 있을 때는 트레이 아이콘이나 단축키를 사용하세요. 이미지 편집기가 열려 있는 동안에는 Quillarbor가 일시적으로 작업 표시줄과 창 전환기에 표시됩니다.</translation>
    </message>
    <message>
        <source>When off, a new screenshot or image opens in place of the editor already on screen. Earlier images stay in Recent Images.</source>
        <translation>끄면 새 스크린샷이나 이미지가 화면에 이미 열려 있는 편집기를 대신하여 열립니다. 이전 이미지는 최근 이미지에 남습니다.</translation>
    </message>
    <message>
        <source>Where matched source files are copied for connected agents.</source>
        <translation>연결된 에이전트를 위해 일치하는 원본 파일을 복사하는 위치입니다.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>너비</translation>
    </message>
    <message>
        <source>Window Outline</source>
        <translation>창 윤곽선</translation>
    </message>
    <message>
        <source>Window Shadow</source>
        <translation>창 그림자</translation>
    </message>
    <message>
        <source>Wood Tap</source>
        <translation>나무 두드림</translation>
    </message>
    <message>
        <source>Workspace</source>
        <translation>작업 공간</translation>
    </message>
    <message>
        <source>Workspace updated</source>
        <translation>작업 공간 업데이트됨</translation>
    </message>
    <message>
        <source>X Post</source>
        <translation>X 게시물</translation>
    </message>
    <message>
        <source>YouTube Thumbnail</source>
        <translation>YouTube 썸네일</translation>
    </message>
    <message>
        <source>Your open screenshots were kept. Save them, then quit again.</source>
        <translation>열려 있는 스크린샷은 그대로 유지되었습니다. 저장한 다음 다시 끝내세요.</translation>
    </message>
    <message>
        <source>Your text</source>
        <translation>텍스트 입력</translation>
    </message>
    <message>
        <source>You’re up to date!</source>
        <translation>최신 버전입니다!</translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>0KB</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>확대</translation>
    </message>
    <message>
        <source>Zoom In Canvas</source>
        <translation>캔버스 확대</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>축소</translation>
    </message>
    <message>
        <source>Zoom Out Canvas</source>
        <translation>캔버스 축소</translation>
    </message>
    <message numerus="yes">
        <source>and %lld more</source>
        <translation>
            <numerusform>외 %lld개</numerusform>
        </translation>
    </message>
    <message>
        <source>byte</source>
        <translation>바이트</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>바이트</translation>
    </message>
    <message>
        <source>check the agent&apos;s connection (%@ for one JSON line);</source>
        <translation>에이전트 연결을 확인합니다(JSON 한 줄 출력: %@).</translation>
    </message>
    <message>
        <source>exits with status 1 when a part is unavailable</source>
        <translation>사용할 수 없는 부분이 있으면 상태 1로 종료합니다</translation>
    </message>
    <message>
        <source>it holds no picture this application reads</source>
        <translation>이 애플리케이션이 읽을 수 있는 이미지가 없습니다</translation>
    </message>
    <message>
        <source>pair the agent with Quillarbor and install its integration</source>
        <translation>에이전트를 Quillarbor와 페어링하고 통합을 설치합니다</translation>
    </message>
    <message>
        <source>pointer and selections</source>
        <translation>포인터 및 선택 영역</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>quillarborctl did not finish in time.</source>
        <translation>quillarborctl이 제시간에 완료되지 않았습니다.</translation>
    </message>
    <message>
        <source>quillarborctl must run from the Quillarbor app bundle.</source>
        <translation>quillarborctl은(는) Quillarbor 설치 위치에서 실행해야 합니다.</translation>
    </message>
    <message>
        <source>reinstall the agent&apos;s integration for the helpers beside this program</source>
        <translation>이 프로그램 옆의 도우미로 에이전트 통합을 다시 설치합니다</translation>
    </message>
    <message>
        <source>remove the agent&apos;s integration</source>
        <translation>에이전트 통합을 제거합니다</translation>
    </message>
    <message>
        <source>screen layout</source>
        <translation>화면 배치</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>이 텍스트를 표시합니다</translation>
    </message>
    <message>
        <source>synthetic keys</source>
        <translation>합성 키 입력</translation>
    </message>
    <message>
        <source>the archive reader</source>
        <translation>아카이브 읽기 도구</translation>
    </message>
    <message>
        <source>the file is missing or not a regular file</source>
        <translation>파일이 없거나 일반 파일이 아닙니다</translation>
    </message>
    <message>
        <source>the image reader is not installed</source>
        <translation>이미지 판독기가 설치되어 있지 않습니다</translation>
    </message>
    <message>
        <source>the same as %@</source>
        <translation>%@와 같습니다</translation>
    </message>
    <message>
        <source>window images</source>
        <translation>창 이미지</translation>
    </message>
    <message>
        <source>© Wynmora. Quillarbor keeps your history on this computer.</source>
        <translation>© Wynmora. Quillarbor는 기록을 이 컴퓨터에 보관합니다.</translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
</context>
</TS>
