<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>Quillarbor</name>
    <message>
        <source>&quot;%@&quot; did not finish within %@ seconds and was stopped.</source>
        <translation>“%@” não terminou em %@ segundos e foi interrompido.</translation>
    </message>
    <message>
        <source>&quot;%@&quot; failed with exit status %@.</source>
        <translation>“%@” falhou com o status de saída %@.</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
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
        <translation>%@ Verifique seu histórico de envios antes de tentar novamente.</translation>
    </message>
    <message>
        <source>%@ Rollback also failed: %@</source>
        <translation>%@ A reversão também falhou: %@</translation>
    </message>
    <message>
        <source>%@ Rollback failed: %@</source>
        <translation>%@ A reversão falhou: %@</translation>
    </message>
    <message>
        <source>%@ also holds %@</source>
        <translation>%@ também contém %@</translation>
    </message>
    <message>
        <source>%@ has no %@</source>
        <translation>%@ não contém %@</translation>
    </message>
    <message>
        <source>%@ is not a JSON object.</source>
        <translation>%@ não é um objeto JSON.</translation>
    </message>
    <message>
        <source>%@ is not a folder of yours</source>
        <translation>%@ não é uma pasta sua</translation>
    </message>
    <message>
        <source>%@ is not a folder of yours alone</source>
        <translation>%@ não é uma pasta exclusivamente sua</translation>
    </message>
    <message>
        <source>%@ is not a plain file or folder</source>
        <translation>%@ não é um arquivo comum nem uma pasta</translation>
    </message>
    <message>
        <source>%@ is not connected to Quillarbor. Start the connection from Quillarbor&apos;s agent settings.</source>
        <translation>%@ não está conectado ao Quillarbor. Inicie a conexão nas configurações de agentes do Quillarbor.</translation>
    </message>
    <message>
        <source>%@ is not inside a release folder</source>
        <translation>%@ não está dentro de uma pasta de versão do Quillarbor</translation>
    </message>
    <message>
        <source>%@ is not part of the release</source>
        <translation>%@ não faz parte desta versão do Quillarbor</translation>
    </message>
    <message>
        <source>%@ is not valid JSON: %@</source>
        <translation>%@ não é um JSON válido: %@</translation>
    </message>
    <message>
        <source>%@ is not valid JSON: the top level is neither an object nor an array.</source>
        <translation>%@ não é um JSON válido: o nível superior não é um objeto nem uma matriz.</translation>
    </message>
    <message>
        <source>%@ is not valid TOML: %@ (line %@, column %@).</source>
        <translation>%@ não é um TOML válido: %@ (linha %@, coluna %@).</translation>
    </message>
    <message>
        <source>%@ is not yours alone</source>
        <translation>%@ não é exclusivamente seu</translation>
    </message>
    <message>
        <source>%@ is required.</source>
        <translation>%@ é obrigatório.</translation>
    </message>
    <message>
        <source>%@ options</source>
        <translation>Opções de %@</translation>
    </message>
    <message numerus="yes">
        <source>%lld</source>
        <translation>
            <numerusform>%lld</numerusform>
            <numerusform>%lld</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld files</source>
        <translation>
            <numerusform>%lld arquivo</numerusform>
            <numerusform>%lld arquivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld items</source>
        <translation>
            <numerusform>%lld item</numerusform>
            <numerusform>%lld itens</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld minutes</source>
        <translation>
            <numerusform>%lld minuto</numerusform>
            <numerusform>%lld minutos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld px</source>
        <translation>
            <numerusform>%lld px</numerusform>
            <numerusform>%lld px</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld seconds</source>
        <translation>
            <numerusform>%lld segundo</numerusform>
            <numerusform>%lld segundos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld selected</source>
        <translation>
            <numerusform>%lld selecionado</numerusform>
            <numerusform>%lld selecionados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld times</source>
        <translation>
            <numerusform>%lld vez</numerusform>
            <numerusform>%lld vezes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld × %lld px</source>
        <translation>
            <numerusform>%lld × %lld px</numerusform>
            <numerusform>%lld × %lld px</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%llds</source>
        <translation>
            <numerusform>%llds</numerusform>
            <numerusform>%llds</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <source>1 GiB</source>
        <translation>1 GiB</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 dia</translation>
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
        <translation>30 dias</translation>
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
        <translation>7 dias</translation>
    </message>
    <message>
        <source>90 days</source>
        <translation>90 dias</translation>
    </message>
    <message>
        <source>A built-in preset cannot be deleted.</source>
        <translation>Não é possível excluir uma predefinição integrada.</translation>
    </message>
    <message>
        <source>A collapsed Recent Screenshots bar leaves the corner after a few idle seconds, so it never covers other apps&apos; buttons. Point at the edge handle to open it, or drag the handle along either screen edge.</source>
        <translation>A barra de capturas recentes recolhida sai do canto após alguns segundos de inatividade, para nunca cobrir os botões de outros aplicativos. Aponte para a alça na borda para abri-la ou arraste a alça ao longo de qualquer borda da tela.</translation>
    </message>
    <message>
        <source>A credential could not be created. Try again.</source>
        <translation>Não foi possível criar uma credencial. Tente novamente.</translation>
    </message>
    <message>
        <source>A new version of Quillarbor is available!</source>
        <translation>Uma nova versão do Quillarbor está disponível!</translation>
    </message>
    <message>
        <source>A private, native clipboard library that keeps the original source within reach.</source>
        <translation>Uma biblioteca da área de transferência privada e nativa que mantém a origem ao seu alcance.</translation>
    </message>
    <message>
        <source>API Base URL</source>
        <translation>URL base da API</translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>Chave de API</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Accent Color</source>
        <translation>Cor de destaque</translation>
    </message>
    <message>
        <source>Access Key ID</source>
        <translation>ID da chave de acesso</translation>
    </message>
    <message>
        <source>Accessibility Permission</source>
        <translation>Permissão de acessibilidade</translation>
    </message>
    <message>
        <source>Account ID</source>
        <translation>ID da conta</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Ações</translation>
    </message>
    <message>
        <source>Active non-favorite history, with shared files counted once.</source>
        <translation>Histórico ativo de itens não favoritos; arquivos compartilhados são contados uma única vez.</translation>
    </message>
    <message>
        <source>Active tool</source>
        <translation>Ferramenta ativa</translation>
    </message>
    <message>
        <source>Actual Pixels</source>
        <translation>Pixels reais</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Tamanho real</translation>
    </message>
    <message>
        <source>Add Another Agent</source>
        <translation>Adicionar outro agente</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>Adicionar aplicativo</translation>
    </message>
    <message>
        <source>Add Connection</source>
        <translation>Adicionar conexão</translation>
    </message>
    <message>
        <source>Add Image Host…</source>
        <translation>Adicionar serviço de imagens…</translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation>Adicionar imagens</translation>
    </message>
    <message>
        <source>Add Image…</source>
        <translation>Adicionar imagem…</translation>
    </message>
    <message>
        <source>Add Selected to Favorites</source>
        <translation>Adicionar seleção aos favoritos</translation>
    </message>
    <message>
        <source>Add an application to keep its clipboard changes out of history.</source>
        <translation>Adicione um aplicativo para manter as alterações dele na área de transferência fora do histórico.</translation>
    </message>
    <message>
        <source>Add another application</source>
        <translation>Adicionar outro aplicativo</translation>
    </message>
    <message>
        <source>Add or remove selected items from Favorites.</source>
        <translation>Adiciona ou remove os itens selecionados dos favoritos.</translation>
    </message>
    <message>
        <source>Add source metadata to image attachments</source>
        <translation>Adicionar metadados de origem às imagens anexadas</translation>
    </message>
    <message>
        <source>Add this configuration to your local MCP client.</source>
        <translation>Adicione esta configuração ao seu cliente MCP local.</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Adicionar aos favoritos</translation>
    </message>
    <message>
        <source>Add to canvas</source>
        <translation>Adicionar à área de desenho</translation>
    </message>
    <message>
        <source>Advanced Connection Guide</source>
        <translation>Guia de conexão avançada</translation>
    </message>
    <message>
        <source>After Capture</source>
        <translation>Após a captura</translation>
    </message>
    <message>
        <source>After Collapsing</source>
        <translation>Ao recolher</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Agent Connections</source>
        <translation>Conexões de agentes</translation>
    </message>
    <message>
        <source>Agent configuration failed: %@</source>
        <translation>A configuração do agente falhou: %@</translation>
    </message>
    <message>
        <source>Agent identity is required.</source>
        <translation>A identidade do agente é obrigatória.</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>Agentes</translation>
    </message>
    <message>
        <source>Agents: %@ (the default), %@, %@, or %@.</source>
        <translation>Agentes: %@ (o padrão), %@, %@ ou %@.</translation>
    </message>
    <message>
        <source>Align &amp; Distribute</source>
        <translation>Alinhar e distribuir</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alinhamento</translation>
    </message>
    <message>
        <source>All Applications</source>
        <translation>Todos os aplicativos</translation>
    </message>
    <message>
        <source>All Items</source>
        <translation>Todos os itens</translation>
    </message>
    <message>
        <source>All Workspaces</source>
        <translation>Todas as áreas de trabalho</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Todos os arquivos</translation>
    </message>
    <message>
        <source>Allow %@ to connect?</source>
        <translation>Permitir que %@ se conecte?</translation>
    </message>
    <message>
        <source>Allow Accessibility, then click Start. You can also turn off Auto Scroll and scroll manually.</source>
        <translation>Permita a acessibilidade e clique em Iniciar. Você também pode desativar a rolagem automática e rolar manualmente.</translation>
    </message>
    <message>
        <source>Allow Connection</source>
        <translation>Permitir conexão</translation>
    </message>
    <message>
        <source>Allow History Access</source>
        <translation>Permitir acesso ao histórico</translation>
    </message>
    <message>
        <source>Allow Quillarbor to launch when you sign in to this computer.</source>
        <translation>Permite que o Quillarbor seja aberto quando você iniciar sessão neste computador.</translation>
    </message>
    <message>
        <source>Allow Screen Recording in System Settings to take screenshots.</source>
        <translation>Permita a gravação de tela nas Configurações do sistema para fazer capturas de tela.</translation>
    </message>
    <message>
        <source>Allow access only to exact images shared by an attachment or original reference.</source>
        <translation>Permitir acesso apenas às imagens exatas compartilhadas por um anexo ou por uma referência ao original.</translation>
    </message>
    <message>
        <source>Allow access to complete clipboard history?</source>
        <translation>Permitir acesso a todo o histórico da área de transferência?</translation>
    </message>
    <message>
        <source>Allow the agent to search clipboard text, metadata, and file paths.</source>
        <translation>Permite que o agente pesquise no texto da área de transferência, nos metadados e nos caminhos de arquivos.</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Amber Glow</source>
        <translation>Brilho âmbar</translation>
    </message>
    <message>
        <source>An X11 display</source>
        <translation>Uma tela X11</translation>
    </message>
    <message>
        <source>An autostart entry for Quillarbor</source>
        <translation>Uma entrada de início automático para o Quillarbor</translation>
    </message>
    <message>
        <source>An unmanaged Cursor rule named quillarbor-origin-link.mdc already exists.</source>
        <translation>Já existe uma regra do Cursor não gerenciada chamada quillarbor-origin-link.mdc.</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists in Claude Code.</source>
        <translation>Já existe um servidor MCP não gerenciado chamado quillarbor no Claude Code.</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists in Cursor.</source>
        <translation>Já existe um servidor MCP não gerenciado chamado quillarbor no Cursor.</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists.</source>
        <translation>Já existe um servidor MCP não gerenciado chamado quillarbor.</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ângulo</translation>
    </message>
    <message>
        <source>Animate tray icon when a copy is saved</source>
        <translation>Animar o ícone da bandeja ao salvar uma cópia</translation>
    </message>
    <message>
        <source>Annotation color</source>
        <translation>Cor da anotação</translation>
    </message>
    <message>
        <source>Any local MCP client can use a custom connection. Exported settings do not prove that a client is connected.</source>
        <translation>Qualquer cliente MCP local pode usar uma conexão personalizada. Exportar as configurações não comprova que um cliente está conectado.</translation>
    </message>
    <message>
        <source>App Store</source>
        <translation>App Store</translation>
    </message>
    <message>
        <source>App language</source>
        <translation>Idioma do aplicativo</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Aparência</translation>
    </message>
    <message>
        <source>Application Could Not Be Excluded</source>
        <translation>Não foi possível ignorar o aplicativo</translation>
    </message>
    <message>
        <source>Apply After Capture</source>
        <translation>Aplicar após a captura</translation>
    </message>
    <message>
        <source>Apply Redactions</source>
        <translation>Aplicar tarjas</translation>
    </message>
    <message>
        <source>Apricot</source>
        <translation>Damasco</translation>
    </message>
    <message>
        <source>Area Selection</source>
        <translation>Seleção de área</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>Organizar</translation>
    </message>
    <message>
        <source>Arrange Images</source>
        <translation>Organizar imagens</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Seta</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Proporção</translation>
    </message>
    <message>
        <source>Attach a private source marker when supported by the destination app.</source>
        <translation>Anexa um marcador de origem privado quando o aplicativo de destino oferece suporte.</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>Authorized</source>
        <translation>Autorizado</translation>
    </message>
    <message>
        <source>Auto Scroll</source>
        <translation>Rolagem automática</translation>
    </message>
    <message>
        <source>Auto-hide Previews</source>
        <translation>Ocultar pré-visualizações automaticamente</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Automatic Scrolling</source>
        <translation>Rolagem automática</translation>
    </message>
    <message>
        <source>Automatic scrolling paused. Click Start to continue.</source>
        <translation>Rolagem automática pausada. Clique em Iniciar para continuar.</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Verificar atualizações automaticamente</translation>
    </message>
    <message>
        <source>Automatically download and install updates</source>
        <translation>Baixar e instalar atualizações automaticamente</translation>
    </message>
    <message>
        <source>Automatically ignore clipboard changes from recognized password managers.</source>
        <translation>Ignora automaticamente as alterações na área de transferência feitas por gerenciadores de senhas reconhecidos.</translation>
    </message>
    <message>
        <source>Automatically preview large images</source>
        <translation>Pré-visualizar imagens grandes automaticamente</translation>
    </message>
    <message>
        <source>Awaiting Approval</source>
        <translation>Aguardando aprovação</translation>
    </message>
    <message>
        <source>Back to Quillarbor</source>
        <translation>Voltar ao Quillarbor</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fundo</translation>
    </message>
    <message>
        <source>Background Corners</source>
        <translation>Cantos do fundo</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Balance Spacing</source>
        <translation>Equilibrar margens</translation>
    </message>
    <message>
        <source>Balancing content…</source>
        <translation>Equilibrando o conteúdo…</translation>
    </message>
    <message>
        <source>Base Color</source>
        <translation>Cor base</translation>
    </message>
    <message>
        <source>Berry</source>
        <translation>Frutas vermelhas</translation>
    </message>
    <message>
        <source>Bit-exact representation</source>
        <translation>Representação idêntica bit a bit</translation>
    </message>
    <message>
        <source>Blueprint</source>
        <translation>Cianotipia</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Desfocar</translation>
    </message>
    <message>
        <source>Blur Strength</source>
        <translation>Intensidade do desfoque</translation>
    </message>
    <message>
        <source>Blush</source>
        <translation>Rosa-chá</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Borda</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Inferior</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation>Inferior esquerdo</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation>Inferior direito</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brilho</translation>
    </message>
    <message>
        <source>Bring Forward</source>
        <translation>Trazer para frente</translation>
    </message>
    <message>
        <source>Bucket</source>
        <translation>Bucket</translation>
    </message>
    <message>
        <source>By default, screenshots show a preview, save to history and copy to the clipboard.</source>
        <translation>Por padrão, as capturas de tela mostram uma pré-visualização, são salvas no histórico e copiadas para a área de transferência.</translation>
    </message>
    <message>
        <source>Calculating…</source>
        <translation>Calculando…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cancel Upload</source>
        <translation>Cancelar envio</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Área de desenho</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Captura</translation>
    </message>
    <message>
        <source>Capture Active Window</source>
        <translation>Capturar janela ativa</translation>
    </message>
    <message>
        <source>Capture All Displays</source>
        <translation>Capturar todas as telas</translation>
    </message>
    <message>
        <source>Capture Area…</source>
        <translation>Capturar área…</translation>
    </message>
    <message>
        <source>Capture Delay</source>
        <translation>Atraso da captura</translation>
    </message>
    <message>
        <source>Capture Previous Area</source>
        <translation>Capturar área anterior</translation>
    </message>
    <message>
        <source>Capture Screen…</source>
        <translation>Capturar tela…</translation>
    </message>
    <message>
        <source>Capture Window…</source>
        <translation>Capturar janela…</translation>
    </message>
    <message>
        <source>Capture and edit images from any application.</source>
        <translation>Capture e edite imagens de qualquer aplicativo.</translation>
    </message>
    <message numerus="yes">
        <source>Capture in %lld…</source>
        <translation>
            <numerusform>Captura em %lld…</numerusform>
            <numerusform>Captura em %lld…</numerusform>
        </translation>
    </message>
    <message>
        <source>Capture was interrupted. Please try again.</source>
        <translation>A captura foi interrompida. Tente novamente.</translation>
    </message>
    <message>
        <source>Captured. Continue scrolling or finish.</source>
        <translation>Capturado. Continue rolando ou conclua.</translation>
    </message>
    <message>
        <source>Card Context Menu</source>
        <translation>Menu de contexto do cartão</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Categorias</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Changes apply immediately throughout Quillarbor.</source>
        <translation>As alterações são aplicadas imediatamente em todo o Quillarbor.</translation>
    </message>
    <message>
        <source>Changes apply to the selected annotations.</source>
        <translation>As alterações são aplicadas às anotações selecionadas.</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>Grafite</translation>
    </message>
    <message>
        <source>Check daily and let you choose when to install a new version.</source>
        <translation>Verifica diariamente e deixa você escolher quando instalar uma nova versão.</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Verificar atualizações</translation>
    </message>
    <message>
        <source>Check the app, MCP service, and the client&apos;s actual connection.</source>
        <translation>Verifica o aplicativo, o serviço MCP e a conexão real do cliente.</translation>
    </message>
    <message>
        <source>Check the endpoint, bucket, region and public image URL. HTTPS is required.</source>
        <translation>Verifique o endpoint, o bucket, a região e a URL pública das imagens. HTTPS é obrigatório.</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Verificando atualizações…</translation>
    </message>
    <message>
        <source>Checking image link…</source>
        <translation>Verificando o link da imagem…</translation>
    </message>
    <message>
        <source>Choose Workspace</source>
        <translation>Escolher espaço de trabalho</translation>
    </message>
    <message>
        <source>Choose an application installed on this computer.</source>
        <translation>Escolha um aplicativo instalado neste computador.</translation>
    </message>
    <message>
        <source>Choose the agent workspace</source>
        <translation>Escolha o espaço de trabalho do agente</translation>
    </message>
    <message>
        <source>Choose the frame and fill around the image.</source>
        <translation>Escolha a moldura e o preenchimento ao redor da imagem.</translation>
    </message>
    <message>
        <source>Choose your client, not your model.</source>
        <translation>Escolha seu cliente, não seu modelo.</translation>
    </message>
    <message>
        <source>Citrus</source>
        <translation>Cítrico</translation>
    </message>
    <message>
        <source>Classic Arrow</source>
        <translation>Seta clássica</translation>
    </message>
    <message>
        <source>Clay</source>
        <translation>Argila</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Clear Local Upload History?</source>
        <translation>Limpar o histórico local de envios?</translation>
    </message>
    <message>
        <source>Clear Local Upload History…</source>
        <translation>Limpar histórico local de envios…</translation>
    </message>
    <message>
        <source>Clear Non-Favorites</source>
        <translation>Limpar não favoritos</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Limpar seleção</translation>
    </message>
    <message>
        <source>Clear non-favorites</source>
        <translation>Limpar não favoritos</translation>
    </message>
    <message>
        <source>Clearing local history does not delete images from the host. Manage remote images on the host&apos;s website.</source>
        <translation>Limpar o histórico local não exclui as imagens do serviço. Gerencie as imagens remotas no site do serviço.</translation>
    </message>
    <message>
        <source>Click Start to capture automatically.</source>
        <translation>Clique em Iniciar para capturar automaticamente.</translation>
    </message>
    <message>
        <source>Click a preview, then press Space to view it larger. Drag to other apps or swipe toward the screen edge to dismiss.</source>
        <translation>Clique em uma pré-visualização e pressione Espaço para vê-la maior. Arraste para outros aplicativos ou deslize em direção à borda da tela para descartá-la.</translation>
    </message>
    <message>
        <source>Click a text block or drag over text · Esc cancels</source>
        <translation>Clique em um bloco de texto ou arraste sobre o texto · Esc cancela</translation>
    </message>
    <message>
        <source>Click to add text</source>
        <translation>Clique para adicionar texto</translation>
    </message>
    <message>
        <source>Click to recognize this text</source>
        <translation>Clique para reconhecer este texto</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Client credential is invalid.</source>
        <translation>A credencial do cliente é inválida.</translation>
    </message>
    <message>
        <source>Client credential is malformed.</source>
        <translation>A credencial do cliente está malformada.</translation>
    </message>
    <message>
        <source>Client identity does not match the managed registration.</source>
        <translation>A identidade do cliente não corresponde ao registro gerenciado.</translation>
    </message>
    <message>
        <source>Clipboard History Is Empty</source>
        <translation>O histórico da área de transferência está vazio</translation>
    </message>
    <message>
        <source>Clipboard active</source>
        <translation>Área de transferência ativa</translation>
    </message>
    <message>
        <source>Clipboard paused</source>
        <translation>Área de transferência pausada</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Close All Previews</source>
        <translation>Fechar todas as pré-visualizações</translation>
    </message>
    <message>
        <source>Close Pinned Images</source>
        <translation>Fechar imagens fixadas</translation>
    </message>
    <message>
        <source>Close background</source>
        <translation>Fechar fundo</translation>
    </message>
    <message>
        <source>Close pinned image</source>
        <translation>Fechar imagem fixada</translation>
    </message>
    <message>
        <source>Close preview</source>
        <translation>Fechar pré-visualização</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Nuvem</translation>
    </message>
    <message>
        <source>Cloud Glow</source>
        <translation>Brilho de nuvem</translation>
    </message>
    <message>
        <source>Collapse Recent Screenshots</source>
        <translation>Recolher capturas recentes</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation>Recolhido</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>Coleções</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>Combine Ctrl, Alt, or Super with another key, or use a function key such as F3.</source>
        <translation>Combine Ctrl, Alt ou Super com outra tecla, ou use uma tecla de função como F3.</translation>
    </message>
    <message>
        <source>Combine Images…</source>
        <translation>Combinar imagens…</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Comandos:</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Comuns</translation>
    </message>
    <message>
        <source>Confetti</source>
        <translation>Confete</translation>
    </message>
    <message>
        <source>Configuration copied</source>
        <translation>Configuração copiada</translation>
    </message>
    <message>
        <source>Configuration copied. Add it to your MCP client to complete setup.</source>
        <translation>Configuração copiada. Adicione-a ao seu cliente MCP para concluir a configuração.</translation>
    </message>
    <message>
        <source>Configured</source>
        <translation>Configurado</translation>
    </message>
    <message>
        <source>Connect your first local agent with a preset or standard MCP.</source>
        <translation>Conecte seu primeiro agente local com uma predefinição ou com o MCP padrão.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Connected. Original references are ready, and permission changes apply on the next tool call.</source>
        <translation>Conectado. As referências aos originais estão prontas, e as alterações de permissões são aplicadas na próxima chamada de ferramenta.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Conectando…</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Conexão</translation>
    </message>
    <message>
        <source>Connection Method</source>
        <translation>Método de conexão</translation>
    </message>
    <message>
        <source>Connection name</source>
        <translation>Nome da conexão</translation>
    </message>
    <message>
        <source>Connection updated. Reload the Quillarbor MCP server in your client if needed.</source>
        <translation>Conexão atualizada. Se necessário, recarregue o servidor MCP do Quillarbor no seu cliente.</translation>
    </message>
    <message>
        <source>Connects, checks and removes the Quillarbor integration of an agent client.</source>
        <translation>Conecta, verifica e remove a integração do Quillarbor de um cliente de agente.</translation>
    </message>
    <message>
        <source>Converted</source>
        <translation>Convertido</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message numerus="yes">
        <source>Copied %lld items</source>
        <translation>
            <numerusform>%lld item copiado</numerusform>
            <numerusform>%lld itens copiados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copied %lld items as plain text</source>
        <translation>
            <numerusform>%lld item copiado como texto simples</numerusform>
            <numerusform>%lld itens copiados como texto simples</numerusform>
        </translation>
    </message>
    <message>
        <source>Copied as plain text</source>
        <translation>Copiado como texto simples</translation>
    </message>
    <message>
        <source>Copied to workspace</source>
        <translation>Copiado para o espaço de trabalho</translation>
    </message>
    <message>
        <source>Copied. Allow Accessibility, then use Ctrl+V.</source>
        <translation>Copiado. Permita a acessibilidade e use Ctrl+V.</translation>
    </message>
    <message>
        <source>Copied. Focus the destination and press Ctrl+V to paste.</source>
        <translation>Copiado. Coloque o foco no destino e pressione Ctrl+V para colar.</translation>
    </message>
    <message>
        <source>Copied. Press Ctrl+V to paste.</source>
        <translation>Copiado. Pressione Ctrl+V para colar.</translation>
    </message>
    <message>
        <source>Copies are not being recorded</source>
        <translation>As cópias não estão sendo registradas</translation>
    </message>
    <message>
        <source>Copies from applications added here are ignored.</source>
        <translation>O que for copiado nos aplicativos adicionados aqui é ignorado.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy Automatically</source>
        <translation>Copiar automaticamente</translation>
    </message>
    <message>
        <source>Copy Configuration</source>
        <translation>Copiar configuração</translation>
    </message>
    <message>
        <source>Copy Current Image Reference</source>
        <translation>Copiar referência à imagem atual</translation>
    </message>
    <message>
        <source>Copy Feedback</source>
        <translation>Aviso de cópia</translation>
    </message>
    <message>
        <source>Copy Image</source>
        <translation>Copiar imagem</translation>
    </message>
    <message>
        <source>Copy Image File</source>
        <translation>Copiar arquivo de imagem</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>Copiar link</translation>
    </message>
    <message>
        <source>Copy Original</source>
        <translation>Copiar original</translation>
    </message>
    <message>
        <source>Copy Original Image Reference</source>
        <translation>Copiar referência à imagem original</translation>
    </message>
    <message>
        <source>Copy Original Path</source>
        <translation>Copiar caminho original</translation>
    </message>
    <message>
        <source>Copy Selected</source>
        <translation>Copiar seleção</translation>
    </message>
    <message>
        <source>Copy Setup Prompt</source>
        <translation>Copiar prompt de configuração</translation>
    </message>
    <message>
        <source>Copy Text</source>
        <translation>Copiar texto</translation>
    </message>
    <message>
        <source>Copy Translation</source>
        <translation>Copiar tradução</translation>
    </message>
    <message>
        <source>Copy Translation Automatically</source>
        <translation>Copiar tradução automaticamente</translation>
    </message>
    <message>
        <source>Copy Without Pasting</source>
        <translation>Copiar sem colar</translation>
    </message>
    <message>
        <source>Copy a setup prompt for a supported installer. Existing configuration is preserved and Quillarbor asks for local approval before connecting.</source>
        <translation>Copie um prompt de configuração para um instalador compatível. A configuração existente é preservada e o Quillarbor pede aprovação local antes de se conectar.</translation>
    </message>
    <message>
        <source>Copy as Plain Text</source>
        <translation>Copiar como texto simples</translation>
    </message>
    <message>
        <source>Copy matched images into the current workspace</source>
        <translation>Copiar as imagens correspondentes para o espaço de trabalho atual</translation>
    </message>
    <message>
        <source>Copy selected items</source>
        <translation>Copiar os itens selecionados</translation>
    </message>
    <message>
        <source>Copy selected items without pasting them.</source>
        <translation>Copia os itens selecionados sem colá-los.</translation>
    </message>
    <message>
        <source>Copy something in another app and it will appear here.</source>
        <translation>Copie algo em outro aplicativo e ele aparecerá aqui.</translation>
    </message>
    <message>
        <source>Copy to Workspace</source>
        <translation>Copiar para o espaço de trabalho</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>Cantos</translation>
    </message>
    <message>
        <source>Could not copy recognized text. Try again.</source>
        <translation>Não foi possível copiar o texto reconhecido. Tente novamente.</translation>
    </message>
    <message>
        <source>Could not create the backup %@</source>
        <translation>Não foi possível criar o backup %@</translation>
    </message>
    <message>
        <source>Could not find the running program: %@</source>
        <translation>Não foi possível encontrar o programa em execução: %@</translation>
    </message>
    <message>
        <source>Could not read %@</source>
        <translation>Não foi possível ler %@</translation>
    </message>
    <message>
        <source>Could not read the prompt event.</source>
        <translation>Não foi possível ler o evento do prompt.</translation>
    </message>
    <message>
        <source>Could not remove %@</source>
        <translation>Não foi possível remover %@</translation>
    </message>
    <message>
        <source>Could not remove %@: %@</source>
        <translation>Não foi possível remover %@: %@</translation>
    </message>
    <message>
        <source>Could not remove the Cursor rule</source>
        <translation>Não foi possível remover a regra do Cursor</translation>
    </message>
    <message>
        <source>Could not restore the permissions of %@</source>
        <translation>Não foi possível restaurar as permissões de %@</translation>
    </message>
    <message>
        <source>Could not restrict permissions for %@.</source>
        <translation>Não foi possível restringir as permissões de %@.</translation>
    </message>
    <message>
        <source>Could not save the API key to the keyring.</source>
        <translation>Não foi possível salvar a chave de API no chaveiro.</translation>
    </message>
    <message>
        <source>Could not secure %@</source>
        <translation>Não foi possível proteger %@</translation>
    </message>
    <message>
        <source>Could not secure %@.</source>
        <translation>Não foi possível proteger %@.</translation>
    </message>
    <message>
        <source>Could not secure the local credential file.</source>
        <translation>Não foi possível proteger o arquivo de credencial local.</translation>
    </message>
    <message>
        <source>Could not secure the managed Cursor rule.</source>
        <translation>Não foi possível proteger a regra do Cursor gerenciada.</translation>
    </message>
    <message>
        <source>Could not write the backup %@</source>
        <translation>Não foi possível gravar o backup %@</translation>
    </message>
    <message>
        <source>Counted toward limit</source>
        <translation>Conta para o limite</translation>
    </message>
    <message>
        <source>Create &amp; Copy Configuration</source>
        <translation>Criar e copiar configuração</translation>
    </message>
    <message>
        <source>Create Independent Copy</source>
        <translation>Criar cópia independente</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Criado</translation>
    </message>
    <message>
        <source>Creates a private local connection and copies a standard MCP configuration. Add it to any compatible local client. This does not modify the client&apos;s files.</source>
        <translation>Cria uma conexão local privada e copia uma configuração MCP padrão. Adicione-a a qualquer cliente local compatível. Isso não modifica os arquivos do cliente.</translation>
    </message>
    <message>
        <source>Credentials are stored in this computer&apos;s keyring.</source>
        <translation>As credenciais são armazenadas no chaveiro deste computador.</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Recortar</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Ctrl + Drag</source>
        <translation>Ctrl + arrastar</translation>
    </message>
    <message>
        <source>Ctrl+scroll to zoom. Scroll to pan.</source>
        <translation>Ctrl + rolagem para ampliar. Role para mover.</translation>
    </message>
    <message>
        <source>Curved Arrow</source>
        <translation>Seta curva</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Custom Agent</source>
        <translation>Agente personalizado</translation>
    </message>
    <message>
        <source>Custom…</source>
        <translation>Personalizado…</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Escuro</translation>
    </message>
    <message>
        <source>Dark &amp; Neutral</source>
        <translation>Escuros e neutros</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Dados</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Delete Immediately</source>
        <translation>Excluir imediatamente</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>Excluir permanentemente</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Excluir seleção</translation>
    </message>
    <message>
        <source>Delete Selection</source>
        <translation>Excluir seleção</translation>
    </message>
    <message>
        <source>Deleted items remain recoverable until this period ends.</source>
        <translation>Os itens excluídos podem ser recuperados até o fim deste período.</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>Negado</translation>
    </message>
    <message>
        <source>Deny</source>
        <translation>Negar</translation>
    </message>
    <message>
        <source>Designed for Linux</source>
        <translation>Projetado para Linux</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalhes</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensões</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Disconnect this agent?</source>
        <translation>Desconectar este agente?</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <source>Display the originating app icon and name beside each item.</source>
        <translation>Mostra o ícone e o nome do aplicativo de origem ao lado de cada item.</translation>
    </message>
    <message>
        <source>Dock to Screen Edge</source>
        <translation>Acoplar à borda da tela</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Pontos</translation>
    </message>
    <message>
        <source>Doubao Input Method</source>
        <translation>Método de entrada Doubao</translation>
    </message>
    <message>
        <source>Double Arrow</source>
        <translation>Seta dupla</translation>
    </message>
    <message>
        <source>Double Tap (Default)</source>
        <translation>Toque duplo (padrão)</translation>
    </message>
    <message>
        <source>Double-click</source>
        <translation>Clique duplo</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Para baixo</translation>
    </message>
    <message>
        <source>Download verified updates in advance and install them when you quit the app.</source>
        <translation>Baixa antecipadamente as atualizações verificadas e as instala quando você sai do aplicativo.</translation>
    </message>
    <message>
        <source>Downloading Quillarbor %1…</source>
        <translation>Baixando o Quillarbor %1…</translation>
    </message>
    <message>
        <source>Drag Image</source>
        <translation>Arrastar imagem</translation>
    </message>
    <message>
        <source>Drag along the screen edge to move it.</source>
        <translation>Arraste ao longo da borda da tela para movê-lo.</translation>
    </message>
    <message>
        <source>Drag image to another app</source>
        <translation>Arraste a imagem para outro aplicativo</translation>
    </message>
    <message>
        <source>Drag inward to use · Double-click to edit · Drag toward the edge to dismiss</source>
        <translation>Arraste para dentro para usar · Clique duplo para editar · Arraste em direção à borda para descartar</translation>
    </message>
    <message>
        <source>Drag over text to recognize · Esc cancels</source>
        <translation>Arraste sobre o texto para reconhecê-lo · Esc cancela</translation>
    </message>
    <message>
        <source>Drag the edited image to another app · Or Ctrl-drag on the canvas</source>
        <translation>Arraste a imagem editada para outro aplicativo · Ou arraste com Ctrl na área de desenho</translation>
    </message>
    <message>
        <source>Drag to annotate. With Text selected, click to add text. Double-click an annotation or press Return to edit it.</source>
        <translation>Arraste para anotar. Com Texto selecionado, clique para adicionar texto. Clique duas vezes em uma anotação ou pressione Enter para editá-la.</translation>
    </message>
    <message>
        <source>Draws a thin edge around shadowless window captures, so rounded corners stay visible when a chat app fills transparent areas.</source>
        <translation>Desenha uma borda fina ao redor das capturas de janelas sem sombra, para que os cantos arredondados continuem visíveis quando um aplicativo de chat preenche as áreas transparentes.</translation>
    </message>
    <message>
        <source>Dribbble</source>
        <translation>Dribbble</translation>
    </message>
    <message>
        <source>Dunes</source>
        <translation>Dunas</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Duplicate Selection</source>
        <translation>Duplicar seleção</translation>
    </message>
    <message>
        <source>Dusk</source>
        <translation>Crepúsculo</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Edit Annotation</source>
        <translation>Editar anotação</translation>
    </message>
    <message>
        <source>Edit Image…</source>
        <translation>Editar imagem…</translation>
    </message>
    <message>
        <source>Edit Recent Image…</source>
        <translation>Editar imagem recente…</translation>
    </message>
    <message>
        <source>Edit images from any screenshot app, files, or clipboard history. Originals remain available; copying and exporting use the current edited image.</source>
        <translation>Edite imagens de qualquer aplicativo de captura, de arquivos ou do histórico da área de transferência. Os originais continuam disponíveis; copiar e exportar usam a imagem editada atual.</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Edição</translation>
    </message>
    <message>
        <source>Effect Strength</source>
        <translation>Intensidade do efeito</translation>
    </message>
    <message>
        <source>Electric</source>
        <translation>Elétrico</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Elipse</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Esvaziar</translation>
    </message>
    <message>
        <source>Empty Recently Deleted</source>
        <translation>Esvaziar Excluídos recentemente</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>End Color</source>
        <translation>Cor final</translation>
    </message>
    <message>
        <source>Endpoint</source>
        <translation>Endpoint</translation>
    </message>
    <message>
        <source>Endpoint Override (Optional)</source>
        <translation>Endpoint personalizado (opcional)</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Enter a connection name of 1–80 characters.</source>
        <translation>Digite um nome de conexão com 1 a 80 caracteres.</translation>
    </message>
    <message>
        <source>Enter a valid API key or access key and secret.</source>
        <translation>Digite uma chave de API válida ou uma chave de acesso e o segredo.</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Estimated Size</source>
        <translation>Tamanho estimado</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Ignorar</translation>
    </message>
    <message>
        <source>Exclude an Application</source>
        <translation>Ignorar um aplicativo</translation>
    </message>
    <message>
        <source>Exclude common password managers</source>
        <translation>Ignorar gerenciadores de senhas comuns</translation>
    </message>
    <message>
        <source>Excluded Applications</source>
        <translation>Aplicativos ignorados</translation>
    </message>
    <message>
        <source>Expand Recent Screenshots</source>
        <translation>Expandir capturas recentes</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>Expandido</translation>
    </message>
    <message>
        <source>Expected %@, %@, %@, %@, or %@.</source>
        <translation>Esperava-se %@, %@, %@, %@ ou %@.</translation>
    </message>
    <message>
        <source>Export Image</source>
        <translation>Exportar imagem</translation>
    </message>
    <message>
        <source>Export Presets</source>
        <translation>Exportar predefinições</translation>
    </message>
    <message>
        <source>Export Presets…</source>
        <translation>Exportar predefinições…</translation>
    </message>
    <message>
        <source>Export cancelled</source>
        <translation>Exportação cancelada</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportar…</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favorito</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>Favorites are kept until you delete them.</source>
        <translation>Os favoritos são mantidos até que você os exclua.</translation>
    </message>
    <message>
        <source>Favorites do not count toward this limit.</source>
        <translation>Os favoritos não contam para este limite.</translation>
    </message>
    <message>
        <source>Favorites storage</source>
        <translation>Armazenamento de favoritos</translation>
    </message>
    <message>
        <source>Fern</source>
        <translation>Samambaia</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Arquivos</translation>
    </message>
    <message>
        <source>Filled</source>
        <translation>Preenchido</translation>
    </message>
    <message>
        <source>Filter by source application</source>
        <translation>Filtrar por aplicativo de origem</translation>
    </message>
    <message>
        <source>Find Sensitive Text</source>
        <translation>Encontrar texto confidencial</translation>
    </message>
    <message>
        <source>Finding sensitive text…</source>
        <translation>Procurando texto confidencial…</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Concluir</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>Ajustar imagem</translation>
    </message>
    <message>
        <source>Fit more clipboard items in the library.</source>
        <translation>Mostra mais itens da área de transferência na biblioteca.</translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation>Ajustar à janela</translation>
    </message>
    <message>
        <source>Fixed Pixel Size</source>
        <translation>Tamanho fixo em pixels</translation>
    </message>
    <message>
        <source>Flip Horizontally</source>
        <translation>Espelhar horizontalmente</translation>
    </message>
    <message>
        <source>Flip Vertically</source>
        <translation>Espelhar verticalmente</translation>
    </message>
    <message>
        <source>Follow Text Lines</source>
        <translation>Seguir as linhas do texto</translation>
    </message>
    <message>
        <source>For example, My Research Agent</source>
        <translation>Por exemplo, Meu agente de pesquisa</translation>
    </message>
    <message>
        <source>Forest</source>
        <translation>Floresta</translation>
    </message>
    <message>
        <source>Forever</source>
        <translation>Para sempre</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Formatted previews are off: the web engine cannot start its sandbox here.</source>
        <translation>As pré-visualizações formatadas estão desativadas: o mecanismo web não consegue iniciar seu ambiente isolado aqui.</translation>
    </message>
    <message>
        <source>Formatted previews are off: the web engine failed to start.</source>
        <translation>As pré-visualizações formatadas estão desativadas: o mecanismo web não conseguiu iniciar.</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Moldura</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Livre</translation>
    </message>
    <message>
        <source>Freeze Screen During Selection</source>
        <translation>Congelar a tela durante a seleção</translation>
    </message>
    <message>
        <source>From Screenshot</source>
        <translation>Da captura de tela</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Glacier</source>
        <translation>Geleira</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Vidro</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Globais</translation>
    </message>
    <message>
        <source>Glow</source>
        <translation>Brilho suave</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Gradiente</translation>
    </message>
    <message>
        <source>Grant Access</source>
        <translation>Conceder acesso</translation>
    </message>
    <message>
        <source>Graph Paper</source>
        <translation>Papel milimetrado</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grade</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Agrupar</translation>
    </message>
    <message>
        <source>Half Size</source>
        <translation>Metade do tamanho</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Hidden previews remain in Recent Screenshots. The last 10 seconds show a countdown; interacting restarts the timer.</source>
        <translation>As pré-visualizações ocultas permanecem em Capturas recentes. Os últimos 10 segundos mostram uma contagem regressiva; interagir reinicia o temporizador.</translation>
    </message>
    <message>
        <source>Hide Desktop Icons in Captures</source>
        <translation>Ocultar ícones da área de trabalho nas capturas</translation>
    </message>
    <message>
        <source>Hide Inspector</source>
        <translation>Ocultar inspetor</translation>
    </message>
    <message>
        <source>Hide Original</source>
        <translation>Ocultar original</translation>
    </message>
    <message>
        <source>Hide Quillarbor Windows in Screenshots</source>
        <translation>Ocultar as janelas do Quillarbor nas capturas de tela</translation>
    </message>
    <message>
        <source>Hide Until Needed</source>
        <translation>Ocultar até ser necessário</translation>
    </message>
    <message>
        <source>Highlighter</source>
        <translation>Marca-texto</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>History &amp; Storage</source>
        <translation>Histórico e armazenamento</translation>
    </message>
    <message>
        <source>History database</source>
        <translation>Banco de dados do histórico</translation>
    </message>
    <message>
        <source>History tools can read saved clipboard text and file paths. You can turn this access off at any time.</source>
        <translation>As ferramentas de histórico podem ler o texto salvo da área de transferência e os caminhos de arquivos. Você pode desativar esse acesso a qualquer momento.</translation>
    </message>
    <message>
        <source>Hold Shift while capturing to skip.</source>
        <translation>Mantenha Shift pressionado ao capturar para não aplicá-lo.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Horizontal Position</source>
        <translation>Posição horizontal</translation>
    </message>
    <message>
        <source>Hug</source>
        <translation>Justa</translation>
    </message>
    <message>
        <source>Ice</source>
        <translation>Gelo</translation>
    </message>
    <message>
        <source>Ignore clipboard changes until you unlock this computer.</source>
        <translation>Ignora as alterações na área de transferência até você desbloquear este computador.</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagem</translation>
    </message>
    <message numerus="yes">
        <source>Image %lld x %lld</source>
        <translation>
            <numerusform>Imagem de %lld x %lld</numerusform>
            <numerusform>Imagem de %lld x %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>Image Corners</source>
        <translation>Cantos da imagem</translation>
    </message>
    <message>
        <source>Image Editing</source>
        <translation>Edição de imagens</translation>
    </message>
    <message>
        <source>Image Host</source>
        <translation>Serviço de imagens</translation>
    </message>
    <message>
        <source>Image Hosting</source>
        <translation>Hospedagem de imagens</translation>
    </message>
    <message>
        <source>Image Hosting Settings…</source>
        <translation>Configurações de hospedagem de imagens…</translation>
    </message>
    <message>
        <source>Image Hosts</source>
        <translation>Serviços de imagens</translation>
    </message>
    <message>
        <source>Image Preview</source>
        <translation>Pré-visualização da imagem</translation>
    </message>
    <message>
        <source>Image Size</source>
        <translation>Tamanho da imagem</translation>
    </message>
    <message>
        <source>Image canvas</source>
        <translation>Área de desenho da imagem</translation>
    </message>
    <message>
        <source>Image could not be loaded</source>
        <translation>Não foi possível carregar a imagem</translation>
    </message>
    <message>
        <source>Image editing</source>
        <translation>Edição de imagens</translation>
    </message>
    <message>
        <source>Image file copied</source>
        <translation>Arquivo de imagem copiado</translation>
    </message>
    <message>
        <source>Image hosting credentials could not be accessed in the keyring.</source>
        <translation>Não foi possível acessar as credenciais de hospedagem de imagens no chaveiro.</translation>
    </message>
    <message>
        <source>Image not shown: its address is not secure (http)</source>
        <translation>Imagem não exibida: o endereço dela não é seguro (http)</translation>
    </message>
    <message>
        <source>Image paste was interrupted. Please try again.</source>
        <translation>A colagem da imagem foi interrompida. Tente novamente.</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imagens</translation>
    </message>
    <message>
        <source>Images and screenshot projects</source>
        <translation>Imagens e projetos de captura</translation>
    </message>
    <message>
        <source>Import Presets</source>
        <translation>Importar predefinições</translation>
    </message>
    <message>
        <source>Import Presets…</source>
        <translation>Importar predefinições…</translation>
    </message>
    <message>
        <source>Improve image matching in compatible Agent apps</source>
        <translation>Melhorar a correspondência de imagens em aplicativos de agentes compatíveis</translation>
    </message>
    <message>
        <source>In a Wayland session, paste, capture and global shortcuts reach X11 applications only.</source>
        <translation>Em uma sessão Wayland, a colagem, a captura e os atalhos globais alcançam apenas aplicativos X11.</translation>
    </message>
    <message>
        <source>In the Quick Panel, right-click an image and choose Copy Original Image Reference. Paste it into this agent to read the original without enabling full history.</source>
        <translation>No painel rápido, clique com o botão direito em uma imagem e escolha Copiar referência à imagem original. Cole-a neste agente para ler o original sem ativar o histórico completo.</translation>
    </message>
    <message>
        <source>Include Cursor</source>
        <translation>Incluir o cursor</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>Tinta</translation>
    </message>
    <message>
        <source>Inset</source>
        <translation>Recuo interno</translation>
    </message>
    <message>
        <source>Inset Color</source>
        <translation>Cor do recuo interno</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>Inspetor</translation>
    </message>
    <message>
        <source>Instagram Portrait</source>
        <translation>Instagram retrato</translation>
    </message>
    <message>
        <source>Instagram Square</source>
        <translation>Instagram quadrado</translation>
    </message>
    <message>
        <source>Instagram Story</source>
        <translation>Story do Instagram</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Instalar atualização</translation>
    </message>
    <message>
        <source>Install and Relaunch</source>
        <translation>Instalar e reiniciar</translation>
    </message>
    <message>
        <source>Install on Quit</source>
        <translation>Instalar ao sair</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Invalid agent identifier.</source>
        <translation>Identificador de agente inválido.</translation>
    </message>
    <message>
        <source>Invalid arguments: %@</source>
        <translation>Argumentos inválidos: %@</translation>
    </message>
    <message>
        <source>Invalid pairing request: %@</source>
        <translation>Solicitação de pareamento inválida: %@</translation>
    </message>
    <message>
        <source>Items stored</source>
        <translation>Itens armazenados</translation>
    </message>
    <message>
        <source>JPEG doesn’t keep transparency. Transparent areas become white.</source>
        <translation>JPEG não mantém a transparência. As áreas transparentes ficam brancas.</translation>
    </message>
    <message>
        <source>Keep Original Format</source>
        <translation>Manter o formato original</translation>
    </message>
    <message>
        <source>Keep clipboard history available as soon as you sign in.</source>
        <translation>Mantém o histórico da área de transferência disponível assim que você inicia sessão.</translation>
    </message>
    <message>
        <source>Keep in Corner</source>
        <translation>Manter no canto</translation>
    </message>
    <message>
        <source>Keep non-favorites</source>
        <translation>Manter não favoritos</translation>
    </message>
    <message>
        <source>Keep scrolling in the same direction.</source>
        <translation>Continue rolando na mesma direção.</translation>
    </message>
    <message>
        <source>Keep the destination app visible behind the temporary panel.</source>
        <translation>Mantém o aplicativo de destino visível atrás do painel temporário.</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Atalhos de teclado</translation>
    </message>
    <message>
        <source>Language &amp; Region</source>
        <translation>Idioma e região</translation>
    </message>
    <message>
        <source>Last checked</source>
        <translation>Última verificação</translation>
    </message>
    <message>
        <source>Last section removed. Continue from the previous position.</source>
        <translation>Última seção removida. Continue a partir da posição anterior.</translation>
    </message>
    <message>
        <source>Launch at Login Could Not Be Changed</source>
        <translation>Não foi possível alterar “Abrir ao iniciar sessão”</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Abrir ao iniciar sessão</translation>
    </message>
    <message>
        <source>Launch at login is not available.</source>
        <translation>“Abrir ao iniciar sessão” não está disponível.</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>Lavanda</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Esquerda</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Biblioteca</translation>
    </message>
    <message>
        <source>Library Appearance</source>
        <translation>Aparência da biblioteca</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Light Color</source>
        <translation>Cor da luz</translation>
    </message>
    <message>
        <source>Limited Access</source>
        <translation>Acesso limitado</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linha</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Linen</source>
        <translation>Linho</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Linhas</translation>
    </message>
    <message>
        <source>Link Format</source>
        <translation>Formato do link</translation>
    </message>
    <message>
        <source>Link copied</source>
        <translation>Link copiado</translation>
    </message>
    <message>
        <source>LinkedIn</source>
        <translation>LinkedIn</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Load image</source>
        <translation>Carregar imagem</translation>
    </message>
    <message>
        <source>Loading History…</source>
        <translation>Carregando o histórico…</translation>
    </message>
    <message>
        <source>Loading image...</source>
        <translation>Carregando a imagem…</translation>
    </message>
    <message>
        <source>Local Configuration</source>
        <translation>Configuração local</translation>
    </message>
    <message>
        <source>Local service checks passed. Open Quillarbor to resolve original images.</source>
        <translation>As verificações do serviço local foram aprovadas. Abra o Quillarbor para resolver as imagens originais.</translation>
    </message>
    <message>
        <source>Local service is ready. Reload Quillarbor in your client&apos;s MCP settings if its tools are missing.</source>
        <translation>O serviço local está pronto. Se as ferramentas dele estiverem faltando, recarregue o Quillarbor nas configurações de MCP do seu cliente.</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Locais</translation>
    </message>
    <message>
        <source>Lock Annotation</source>
        <translation>Bloquear anotação</translation>
    </message>
    <message>
        <source>Lock Aspect Ratio</source>
        <translation>Bloquear proporção</translation>
    </message>
    <message>
        <source>Lock position</source>
        <translation>Bloquear posição</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Bloqueado</translation>
    </message>
    <message>
        <source>Login Items Permission</source>
        <translation>Permissão de início de sessão</translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation>Sem perdas</translation>
    </message>
    <message>
        <source>MCP: exported, not yet loaded by a client</source>
        <translation>MCP: exportado, ainda não carregado por um cliente</translation>
    </message>
    <message>
        <source>MCP: registered</source>
        <translation>MCP: registrado</translation>
    </message>
    <message>
        <source>MCP: unavailable</source>
        <translation>MCP: indisponível</translation>
    </message>
    <message>
        <source>Mac App Store</source>
        <translation>Mac App Store</translation>
    </message>
    <message>
        <source>Made for the Keyboard</source>
        <translation>Feito para o teclado</translation>
    </message>
    <message>
        <source>Make Default</source>
        <translation>Tornar padrão</translation>
    </message>
    <message>
        <source>Manage History</source>
        <translation>Gerenciar histórico</translation>
    </message>
    <message>
        <source>Manage History...</source>
        <translation>Gerenciar histórico…</translation>
    </message>
    <message>
        <source>Manage Presets</source>
        <translation>Gerenciar predefinições</translation>
    </message>
    <message>
        <source>Maximum items</source>
        <translation>Máximo de itens</translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation>Malha</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Meio</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>Meia-noite</translation>
    </message>
    <message>
        <source>Midnight Dots</source>
        <translation>Bolinhas meia-noite</translation>
    </message>
    <message>
        <source>Mint Dots</source>
        <translation>Bolinhas menta</translation>
    </message>
    <message>
        <source>Mist</source>
        <translation>Névoa</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Moonstone</source>
        <translation>Pedra da lua</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Mais</translation>
    </message>
    <message>
        <source>More Actions</source>
        <translation>Mais ações</translation>
    </message>
    <message>
        <source>Move Selection</source>
        <translation>Mover seleção</translation>
    </message>
    <message>
        <source>Move by 10 Pixels</source>
        <translation>Mover 10 pixels</translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted.</source>
        <translation>Move todos os itens não favoritos para Excluídos recentemente.</translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted?</source>
        <translation>Mover todos os itens não favoritos para Excluídos recentemente?</translation>
    </message>
    <message>
        <source>Move selected items to Recently Deleted.</source>
        <translation>Move os itens selecionados para Excluídos recentemente.</translation>
    </message>
    <message>
        <source>Move to choose · Tab switches windows · Click to capture · Esc cancels</source>
        <translation>Mova para escolher · Tab alterna janelas · Clique para capturar · Esc cancela</translation>
    </message>
    <message>
        <source>Multiple Selection</source>
        <translation>Seleção múltipla</translation>
    </message>
    <message>
        <source>My Preset</source>
        <translation>Minha predefinição</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Neutrals</source>
        <translation>Neutros</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nunca</translation>
    </message>
    <message>
        <source>Night Grid</source>
        <translation>Grade noturna</translation>
    </message>
    <message>
        <source>No Custom Exclusions</source>
        <translation>Nenhum aplicativo ignorado</translation>
    </message>
    <message>
        <source>No Recent Copies</source>
        <translation>Nenhuma cópia recente</translation>
    </message>
    <message>
        <source>No Results</source>
        <translation>Nenhum resultado</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>Nenhuma seleção</translation>
    </message>
    <message>
        <source>No full-quality image file is available.</source>
        <translation>Nenhum arquivo de imagem em qualidade total disponível.</translation>
    </message>
    <message>
        <source>No local file is available.</source>
        <translation>Nenhum arquivo local disponível.</translation>
    </message>
    <message>
        <source>No local source file is available.</source>
        <translation>Nenhum arquivo de origem local disponível.</translation>
    </message>
    <message>
        <source>No new section could be added. Review the image, then continue or finish.</source>
        <translation>Não foi possível adicionar nenhuma seção nova. Revise a imagem e continue ou conclua.</translation>
    </message>
    <message>
        <source>No results for “%@”</source>
        <translation>Nenhum resultado para “%@”</translation>
    </message>
    <message>
        <source>No screen locker answers on the session bus, so locking cannot pause capture here.</source>
        <translation>Nenhum bloqueador de tela responde no barramento de sessão, por isso o bloqueio não consegue pausar o registro aqui.</translation>
    </message>
    <message>
        <source>No space left on the disk that holds the history.</source>
        <translation>Não há espaço livre no disco que contém o histórico.</translation>
    </message>
    <message>
        <source>No text found in this region</source>
        <translation>Nenhum texto encontrado nesta região</translation>
    </message>
    <message>
        <source>No uploads yet</source>
        <translation>Nenhum envio ainda</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Ruído</translation>
    </message>
    <message>
        <source>Non-favorite storage limit</source>
        <translation>Limite de armazenamento de não favoritos</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nenhum</translation>
    </message>
    <message>
        <source>Northern Lights</source>
        <translation>Aurora boreal</translation>
    </message>
    <message>
        <source>Not Authorized</source>
        <translation>Não autorizado</translation>
    </message>
    <message>
        <source>Not available in this version.</source>
        <translation>Não disponível nesta versão.</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Não selecionado</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ocean</source>
        <translation>Oceano</translation>
    </message>
    <message>
        <source>Ocean Glow</source>
        <translation>Brilho oceânico</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desativado</translation>
    </message>
    <message>
        <source>Older non-favorite items are moved to Recently Deleted automatically.</source>
        <translation>Os itens não favoritos mais antigos são movidos automaticamente para Excluídos recentemente.</translation>
    </message>
    <message>
        <source>Older non-favorite items move to Recently Deleted when this limit is reached. 1 MiB = 1,048,576 bytes.</source>
        <translation>Os itens não favoritos mais antigos são movidos para Excluídos recentemente quando este limite é atingido. 1 MiB = 1.048.576 bytes.</translation>
    </message>
    <message>
        <source>Ollama (On This Computer)</source>
        <translation>Ollama (neste computador)</translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose another translation service in Settings.</source>
        <translation>A tradução no dispositivo não está disponível neste computador. Escolha outro serviço de tradução nas Configurações.</translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose the OpenAI-compatible API, for example the Ollama preset on this computer.</source>
        <translation>A tradução no dispositivo não está disponível neste computador. Escolha a API compatível com OpenAI, por exemplo a predefinição do Ollama neste computador.</translation>
    </message>
    <message>
        <source>Only %@ permission is accepted by default.</source>
        <translation>Por padrão, somente a permissão %@ é aceita.</translation>
    </message>
    <message>
        <source>Only images matched to the current submission and copies into its workspace are allowed. Full clipboard history is not shared.</source>
        <translation>Somente as imagens correspondentes ao envio atual e as cópias para o espaço de trabalho dele são permitidas. O histórico completo da área de transferência não é compartilhado.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Opacity needs a compositing window manager: without one, windows behind the pin cannot show through.</source>
        <translation>A opacidade requer um gerenciador de janelas com composição: sem ele, as janelas atrás da imagem fixada não aparecem através dela.</translation>
    </message>
    <message>
        <source>Open Arrow</source>
        <translation>Seta aberta</translation>
    </message>
    <message>
        <source>Open Each Image in a New Window</source>
        <translation>Abrir cada imagem em uma nova janela</translation>
    </message>
    <message>
        <source>Open Graph</source>
        <translation>Open Graph</translation>
    </message>
    <message>
        <source>Open Image or Project…</source>
        <translation>Abrir imagem ou projeto…</translation>
    </message>
    <message>
        <source>Open Quick Panel</source>
        <translation>Abrir painel rápido</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Abrir configurações</translation>
    </message>
    <message>
        <source>Open With…</source>
        <translation>Abrir com…</translation>
    </message>
    <message>
        <source>Open in Browser</source>
        <translation>Abrir no navegador</translation>
    </message>
    <message>
        <source>Open in Editor</source>
        <translation>Abrir no editor</translation>
    </message>
    <message>
        <source>Open preview when a large image becomes selected in the Quick Panel.</source>
        <translation>Abre a pré-visualização quando uma imagem grande é selecionada no painel rápido.</translation>
    </message>
    <message>
        <source>Open the menu for additional item actions.</source>
        <translation>Abre o menu com mais ações para o item.</translation>
    </message>
    <message>
        <source>OpenAI-Compatible API</source>
        <translation>API compatível com OpenAI</translation>
    </message>
    <message>
        <source>Opening images…</source>
        <translation>Abrindo imagens…</translation>
    </message>
    <message>
        <source>Opening image…</source>
        <translation>Abrindo imagem…</translation>
    </message>
    <message>
        <source>Opening project…</source>
        <translation>Abrindo projeto…</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>Orquídea</translation>
    </message>
    <message>
        <source>Origin Link could not start: %@</source>
        <translation>Não foi possível iniciar o Origin Link: %@</translation>
    </message>
    <message>
        <source>Origin Link did not respond.</source>
        <translation>O Origin Link não respondeu.</translation>
    </message>
    <message>
        <source>Origin Link request failed.</source>
        <translation>A solicitação do Origin Link falhou.</translation>
    </message>
    <message>
        <source>Origin Link socket path is too long.</source>
        <translation>O caminho do soquete do Origin Link é longo demais.</translation>
    </message>
    <message numerus="yes">
        <source>Origin Link: %lld Agents Connected</source>
        <translation>
            <numerusform>Origin Link: %lld agente conectado</numerusform>
            <numerusform>Origin Link: %lld agentes conectados</numerusform>
        </translation>
    </message>
    <message>
        <source>Origin Link: Not Connected</source>
        <translation>Origin Link: não conectado</translation>
    </message>
    <message>
        <source>Origin Link: available</source>
        <translation>Origin Link: disponível</translation>
    </message>
    <message>
        <source>Origin Link: unavailable</source>
        <translation>Origin Link: indisponível</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Original Size</source>
        <translation>Tamanho original</translation>
    </message>
    <message>
        <source>Original copied</source>
        <translation>Original copiado</translation>
    </message>
    <message>
        <source>Original image could not be loaded.</source>
        <translation>Não foi possível carregar a imagem original.</translation>
    </message>
    <message>
        <source>Original image references + MCP</source>
        <translation>Referências às imagens originais + MCP</translation>
    </message>
    <message>
        <source>Original image references copied</source>
        <translation>Referências às imagens originais copiadas</translation>
    </message>
    <message>
        <source>Original image references work with local MCP clients without a submission hook. Ordinary image attachments require the client to preserve an exact identity; compressed previews may not match. Websites and remote agents need a separate local-file transport.</source>
        <translation>As referências às imagens originais funcionam com clientes MCP locais sem um hook de envio. Imagens anexadas comuns exigem que o cliente preserve uma identidade exata; pré-visualizações compactadas podem não corresponder. Sites e agentes remotos precisam de um transporte separado de arquivos locais.</translation>
    </message>
    <message>
        <source>Original images, files, and generated thumbnails.</source>
        <translation>Imagens originais, arquivos e miniaturas geradas.</translation>
    </message>
    <message>
        <source>Original path copied</source>
        <translation>Caminho original copiado</translation>
    </message>
    <message>
        <source>Original pixel dimensions are preserved. Smart Lossless chooses the smaller supported file. Original files and animations may retain metadata.</source>
        <translation>As dimensões originais em pixels são preservadas. Sem perdas inteligente escolhe o menor arquivo compatível. Arquivos originais e animações podem manter metadados.</translation>
    </message>
    <message>
        <source>Original references work through standard MCP. If the tool list is missing, reload the Quillarbor server in this client&apos;s MCP settings.</source>
        <translation>As referências aos originais funcionam pelo MCP padrão. Se a lista de ferramentas estiver faltando, recarregue o servidor do Quillarbor nas configurações de MCP deste cliente.</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Outros</translation>
    </message>
    <message>
        <source>Padding</source>
        <translation>Margem</translation>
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
        <translation>Mover área de desenho</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Colar</translation>
    </message>
    <message>
        <source>Paste Image</source>
        <translation>Colar imagem</translation>
    </message>
    <message>
        <source>Paste Selected</source>
        <translation>Colar seleção</translation>
    </message>
    <message>
        <source>Paste Selection</source>
        <translation>Colar seleção</translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation>Colar como texto simples</translation>
    </message>
    <message>
        <source>Paste automatically</source>
        <translation>Colar automaticamente</translation>
    </message>
    <message>
        <source>Paste normally. Use the original.</source>
        <translation>Cole normalmente. Use o original.</translation>
    </message>
    <message>
        <source>Paste original image references</source>
        <translation>Colar referências às imagens originais</translation>
    </message>
    <message>
        <source>Paste selected items into the previous application.</source>
        <translation>Cola os itens selecionados no aplicativo anterior.</translation>
    </message>
    <message>
        <source>Paste text without its original formatting.</source>
        <translation>Cola o texto sem a formatação original.</translation>
    </message>
    <message>
        <source>Paste the service&apos;s API key</source>
        <translation>Cole a chave de API do serviço</translation>
    </message>
    <message>
        <source>Pastel</source>
        <translation>Pastel</translation>
    </message>
    <message>
        <source>Pasting images from the Quick Panel into this app shares exact originals through a reference. Normal image copying remains available.</source>
        <translation>Colar imagens do painel rápido neste aplicativo compartilha os originais exatos por meio de uma referência. A cópia normal de imagens continua disponível.</translation>
    </message>
    <message>
        <source>Pasting images…</source>
        <translation>Colando imagens…</translation>
    </message>
    <message>
        <source>Path Prefix</source>
        <translation>Prefixo do caminho</translation>
    </message>
    <message>
        <source>Path-style URLs</source>
        <translation>URLs no estilo de caminho</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>Pattern Opacity</source>
        <translation>Opacidade do padrão</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Pause Recording</source>
        <translation>Pausar registro</translation>
    </message>
    <message>
        <source>Pause Until Tomorrow</source>
        <translation>Pausar até amanhã</translation>
    </message>
    <message>
        <source>Pause capture while the screen is locked</source>
        <translation>Pausar o registro enquanto a tela estiver bloqueada</translation>
    </message>
    <message>
        <source>Pause for 30 Minutes</source>
        <translation>Pausar por 30 minutos</translation>
    </message>
    <message>
        <source>Peach Sky</source>
        <translation>Céu pêssego</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Lápis</translation>
    </message>
    <message>
        <source>Permanently delete every item in Recently Deleted?</source>
        <translation>Excluir permanentemente todos os itens de Excluídos recentemente?</translation>
    </message>
    <message>
        <source>Permanently delete selected items?</source>
        <translation>Excluir permanentemente os itens selecionados?</translation>
    </message>
    <message>
        <source>Permanently delete trash after</source>
        <translation>Excluir permanentemente a lixeira após</translation>
    </message>
    <message>
        <source>Permanently remove every item currently in Recently Deleted.</source>
        <translation>Remove permanentemente todos os itens que estão em Excluídos recentemente.</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Permissões</translation>
    </message>
    <message>
        <source>Permissions are stored independently for each connected agent.</source>
        <translation>As permissões são armazenadas separadamente para cada agente conectado.</translation>
    </message>
    <message>
        <source>Pick Color from Screen</source>
        <translation>Selecionar cor da tela</translation>
    </message>
    <message>
        <source>Pin to Screen</source>
        <translation>Fixar na tela</translation>
    </message>
    <message>
        <source>Pixel Magnifier</source>
        <translation>Lupa de pixels</translation>
    </message>
    <message>
        <source>Pixelate</source>
        <translation>Pixelizar</translation>
    </message>
    <message>
        <source>Pixelation Strength</source>
        <translation>Intensidade da pixelização</translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation>Pixels</translation>
    </message>
    <message>
        <source>Place matched source files in the workspace used by this agent.</source>
        <translation>Coloca os arquivos de origem correspondentes no espaço de trabalho usado por este agente.</translation>
    </message>
    <message>
        <source>Plain Text</source>
        <translation>Texto simples</translation>
    </message>
    <message>
        <source>Play sound when a copy is saved</source>
        <translation>Reproduzir som ao salvar uma cópia</translation>
    </message>
    <message>
        <source>Porcelain</source>
        <translation>Porcelana</translation>
    </message>
    <message>
        <source>Preparing Quillarbor %1…</source>
        <translation>Preparando o Quillarbor %1…</translation>
    </message>
    <message>
        <source>Preparing image…</source>
        <translation>Preparando a imagem…</translation>
    </message>
    <message>
        <source>Preparing output…</source>
        <translation>Preparando a saída…</translation>
    </message>
    <message>
        <source>Preparing text recognition for first use…</source>
        <translation>Preparando o reconhecimento de texto para o primeiro uso…</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>Preset archive (*.json)</source>
        <translation>Arquivo de predefinições (*.json)</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Pré-visualizar</translation>
    </message>
    <message>
        <source>Preview Position</source>
        <translation>Posição da pré-visualização</translation>
    </message>
    <message>
        <source>Preview hidden to protect this value.</source>
        <translation>Pré-visualização oculta para proteger este valor.</translation>
    </message>
    <message>
        <source>Preview sound</source>
        <translation>Ouvir som</translation>
    </message>
    <message>
        <source>Preview the primary selected item.</source>
        <translation>Pré-visualiza o item selecionado principal.</translation>
    </message>
    <message>
        <source>Preview will hide in 10 seconds</source>
        <translation>A pré-visualização será ocultada em 10 segundos</translation>
    </message>
    <message>
        <source>Previews will collapse soon</source>
        <translation>As pré-visualizações serão recolhidas em breve</translation>
    </message>
    <message>
        <source>Printable keys need a modifier so search remains usable.</source>
        <translation>Teclas imprimíveis precisam de um modificador para que a pesquisa continue funcionando.</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Imprimir…</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privacidade</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>Privacidade e segurança</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de privacidade</translation>
    </message>
    <message>
        <source>Private Diagnostics</source>
        <translation>Diagnóstico privado</translation>
    </message>
    <message>
        <source>Processed on this computer</source>
        <translation>Processado neste computador</translation>
    </message>
    <message>
        <source>Product Hunt</source>
        <translation>Product Hunt</translation>
    </message>
    <message>
        <source>Prompt Hook + MCP</source>
        <translation>Hook de prompt + MCP</translation>
    </message>
    <message>
        <source>Prompt hook: installed</source>
        <translation>Hook de prompt: instalado</translation>
    </message>
    <message>
        <source>Prompt hook: not used</source>
        <translation>Hook de prompt: não usado</translation>
    </message>
    <message>
        <source>Prompt hook: unavailable</source>
        <translation>Hook de prompt: indisponível</translation>
    </message>
    <message>
        <source>Prompt text, image content, full paths, and credentials are never written to diagnostic logs.</source>
        <translation>O texto dos prompts, o conteúdo das imagens, os caminhos completos e as credenciais nunca são gravados nos registros de diagnóstico.</translation>
    </message>
    <message>
        <source>Protection</source>
        <translation>Proteção</translation>
    </message>
    <message>
        <source>Public Image URL</source>
        <translation>URL pública das imagens</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualidade</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>Na fila</translation>
    </message>
    <message>
        <source>Quick Panel</source>
        <translation>Painel rápido</translation>
    </message>
    <message>
        <source>Quick Panel Preview</source>
        <translation>Pré-visualização do painel rápido</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>Configuração rápida</translation>
    </message>
    <message>
        <source>Quillarbor</source>
        <translation>Quillarbor</translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2.</source>
        <translation>O Quillarbor %1 já está disponível; você tem a versão %2.</translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2. Would you like to install it now?</source>
        <translation>O Quillarbor %1 já está disponível; você tem a versão %2. Deseja instalá-lo agora?</translation>
    </message>
    <message>
        <source>Quillarbor %1 is ready to install</source>
        <translation>O Quillarbor %1 está pronto para ser instalado</translation>
    </message>
    <message>
        <source>Quillarbor %1 is the newest version available.</source>
        <translation>O Quillarbor %1 é a versão mais recente disponível.</translation>
    </message>
    <message>
        <source>Quillarbor Capture</source>
        <translation>Captura do Quillarbor</translation>
    </message>
    <message>
        <source>Quillarbor Library</source>
        <translation>Biblioteca do Quillarbor</translation>
    </message>
    <message>
        <source>Quillarbor Scrolling Capture</source>
        <translation>Captura com rolagem do Quillarbor</translation>
    </message>
    <message>
        <source>Quillarbor cannot exclude itself.</source>
        <translation>O Quillarbor não pode ignorar a si mesmo.</translation>
    </message>
    <message>
        <source>Quillarbor denied the request.</source>
        <translation>O Quillarbor recusou a solicitação.</translation>
    </message>
    <message>
        <source>Quillarbor did not quit</source>
        <translation>O Quillarbor não foi encerrado</translation>
    </message>
    <message>
        <source>Quillarbor edited image (full quality):</source>
        <translation>Imagem editada do Quillarbor (qualidade total):</translation>
    </message>
    <message>
        <source>Quillarbor helper exit: %@</source>
        <translation>Código de saída do programa auxiliar do Quillarbor: %@</translation>
    </message>
    <message>
        <source>Quillarbor helper signal: %@</source>
        <translation>Sinal do programa auxiliar do Quillarbor: %@</translation>
    </message>
    <message>
        <source>Quillarbor is not running or Origin Link is unavailable.</source>
        <translation>O Quillarbor não está em execução ou o Origin Link está indisponível.</translation>
    </message>
    <message>
        <source>Quillarbor may not write to the folder that holds the history.</source>
        <translation>O Quillarbor não tem permissão para gravar na pasta que contém o histórico.</translation>
    </message>
    <message>
        <source>Quillarbor must be running before an agent can connect.</source>
        <translation>O Quillarbor precisa estar em execução para que um agente possa se conectar.</translation>
    </message>
    <message>
        <source>Quillarbor native helpers are incomplete.</source>
        <translation>Os programas auxiliares do Quillarbor estão incompletos.</translation>
    </message>
    <message>
        <source>Quillarbor original images (full quality):</source>
        <translation>Imagens originais do Quillarbor (qualidade total):</translation>
    </message>
    <message>
        <source>Quillarbor removes the oldest non-favorite items when this limit is reached.</source>
        <translation>O Quillarbor remove os itens não favoritos mais antigos quando este limite é atingido.</translation>
    </message>
    <message>
        <source>Quillarbor returned an invalid broker response.</source>
        <translation>O Quillarbor retornou uma resposta inválida do intermediário.</translation>
    </message>
    <message>
        <source>Quillarbor will ignore clipboard changes made by this application.</source>
        <translation>O Quillarbor ignorará as alterações na área de transferência feitas por este aplicativo.</translation>
    </message>
    <message>
        <source>Quillarbor will remove only its managed MCP entry, prompt hook, and local credential for this agent.</source>
        <translation>O Quillarbor removerá apenas a entrada MCP que ele gerencia, o hook de prompt e a credencial local deste agente.</translation>
    </message>
    <message>
        <source>Quit Quillarbor</source>
        <translation>Sair do Quillarbor</translation>
    </message>
    <message>
        <source>Qwen (International)</source>
        <translation>Qwen (internacional)</translation>
    </message>
    <message>
        <source>Qwen (Mainland China)</source>
        <translation>Qwen (China continental)</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Read images matched to the current prompt</source>
        <translation>Ler as imagens correspondentes ao prompt atual</translation>
    </message>
    <message>
        <source>Read these original images with Quillarbor in the current workspace.</source>
        <translation>Leia estas imagens originais com o Quillarbor no espaço de trabalho atual.</translation>
    </message>
    <message>
        <source>Read this edited image with Quillarbor in the current workspace.</source>
        <translation>Leia esta imagem editada com o Quillarbor no espaço de trabalho atual.</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Recentes</translation>
    </message>
    <message>
        <source>Recent Copies</source>
        <translation>Cópias recentes</translation>
    </message>
    <message>
        <source>Recent Images</source>
        <translation>Imagens recentes</translation>
    </message>
    <message>
        <source>Recent Screenshots</source>
        <translation>Capturas recentes</translation>
    </message>
    <message numerus="yes">
        <source>Recent Screenshots: %lld</source>
        <translation>
            <numerusform>Capturas recentes: %lld</numerusform>
            <numerusform>Capturas recentes: %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>Recent screenshots stay on this computer for seven days. Export or enable history to keep them longer.</source>
        <translation>As capturas recentes ficam neste computador por sete dias. Exporte-as ou ative o histórico para mantê-las por mais tempo.</translation>
    </message>
    <message>
        <source>Recently Deleted</source>
        <translation>Excluídos recentemente</translation>
    </message>
    <message>
        <source>Recently Deleted Is Empty</source>
        <translation>Excluídos recentemente está vazio</translation>
    </message>
    <message>
        <source>Recently Deleted storage</source>
        <translation>Armazenamento de Excluídos recentemente</translation>
    </message>
    <message>
        <source>Recognition runs on this computer. Shortcuts can be changed in Shortcuts.</source>
        <translation>O reconhecimento é feito neste computador. Os atalhos podem ser alterados em Atalhos.</translation>
    </message>
    <message>
        <source>Recognize Screen Text</source>
        <translation>Reconhecer texto da tela</translation>
    </message>
    <message>
        <source>Recognize Text</source>
        <translation>Reconhecer texto</translation>
    </message>
    <message>
        <source>Recognize and Translate Screen Text</source>
        <translation>Reconhecer e traduzir texto da tela</translation>
    </message>
    <message>
        <source>Recognize and Translate Text</source>
        <translation>Reconhecer e traduzir texto</translation>
    </message>
    <message>
        <source>Recognized Text</source>
        <translation>Texto reconhecido</translation>
    </message>
    <message>
        <source>Recognized text is copied automatically with a brief notification. Turn this on to also review and edit the result.</source>
        <translation>O texto reconhecido é copiado automaticamente com uma breve notificação. Ative esta opção para também revisar e editar o resultado.</translation>
    </message>
    <message>
        <source>Recognized text is sent to this service only when you translate. The API key stays in this computer&apos;s keyring.</source>
        <translation>O texto reconhecido é enviado a este serviço somente quando você traduz. A chave de API fica no chaveiro deste computador.</translation>
    </message>
    <message>
        <source>Recognizing text…</source>
        <translation>Reconhecendo texto…</translation>
    </message>
    <message>
        <source>Record clipboard history</source>
        <translation>Registrar histórico da área de transferência</translation>
    </message>
    <message>
        <source>Recoverable until the trash retention period ends; empty Recently Deleted to free this space now.</source>
        <translation>Pode ser recuperado até o fim do período de retenção da lixeira; esvazie Excluídos recentemente para liberar este espaço agora.</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Retângulo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Refazer</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Região</translation>
    </message>
    <message>
        <source>Release Notes:</source>
        <translation>Notas da versão:</translation>
    </message>
    <message>
        <source>Release to recognize text</source>
        <translation>Solte para reconhecer o texto</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>Lembrar mais tarde</translation>
    </message>
    <message>
        <source>Remind Me in 24 Hours</source>
        <translation>Lembrar em 24 horas</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Remove %@</source>
        <translation>Remover %@</translation>
    </message>
    <message>
        <source>Remove Image Host?</source>
        <translation>Remover o serviço de imagens?</translation>
    </message>
    <message>
        <source>Remove Selected from Favorites</source>
        <translation>Remover seleção dos favoritos</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Remover dos favoritos</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Reparar</translation>
    </message>
    <message>
        <source>Repair Connection</source>
        <translation>Reparar conexão</translation>
    </message>
    <message>
        <source>Representations</source>
        <translation>Representações</translation>
    </message>
    <message>
        <source>Request is expired, already used, or bound to another agent.</source>
        <translation>A solicitação expirou, já foi usada ou está vinculada a outro agente.</translation>
    </message>
    <message>
        <source>Reset Crop</source>
        <translation>Redefinir recorte</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Restore All Defaults</source>
        <translation>Restaurar todos os padrões</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>Restaurar padrão</translation>
    </message>
    <message>
        <source>Restore Default Actions</source>
        <translation>Restaurar ações padrão</translation>
    </message>
    <message>
        <source>Restore Screenshot Preview</source>
        <translation>Restaurar pré-visualização da captura</translation>
    </message>
    <message>
        <source>Resume Recording</source>
        <translation>Retomar registro</translation>
    </message>
    <message>
        <source>Retention</source>
        <translation>Retenção</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Tentar novamente</translation>
    </message>
    <message>
        <source>Retry Upload</source>
        <translation>Tentar enviar novamente</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Return to the previous app and paste the Quick Panel selection. Quillarbor sends one Ctrl+V, which needs synthetic input (XTEST).</source>
        <translation>Volta ao aplicativo anterior e cola a seleção do painel rápido. O Quillarbor envia um Ctrl+V, o que requer entrada sintética (XTEST).</translation>
    </message>
    <message>
        <source>Reverse Direction</source>
        <translation>Inverter direção</translation>
    </message>
    <message>
        <source>Review Suggested Redactions</source>
        <translation>Revisar tarjas sugeridas</translation>
    </message>
    <message>
        <source>Review the image before sharing. Detection can miss sensitive information.</source>
        <translation>Revise a imagem antes de compartilhar. A detecção pode deixar passar informações confidenciais.</translation>
    </message>
    <message>
        <source>Ribbons</source>
        <translation>Fitas</translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation>Texto formatado</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Direita</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>Girar para a direita</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Muito arredondados</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>Arredondados</translation>
    </message>
    <message>
        <source>Sage</source>
        <translation>Sálvia</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>Areia</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Save Editable Project…</source>
        <translation>Salvar projeto editável…</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Salvar predefinição</translation>
    </message>
    <message>
        <source>Save Preset…</source>
        <translation>Salvar predefinição…</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Salvar projeto</translation>
    </message>
    <message>
        <source>Save and Test Upload</source>
        <translation>Salvar e testar envio</translation>
    </message>
    <message>
        <source>Save copied text, images, and files so they remain available later.</source>
        <translation>Salva o texto, as imagens e os arquivos copiados para que continuem disponíveis depois.</translation>
    </message>
    <message>
        <source>Save to Clipboard History</source>
        <translation>Salvar no histórico da área de transferência</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Salvo</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Salvar…</translation>
    </message>
    <message>
        <source>Screen Recording Permission</source>
        <translation>Permissão de gravação de tela</translation>
    </message>
    <message>
        <source>Screen capture needs an X11 session.</source>
        <translation>A captura de tela requer uma sessão X11.</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Captura de tela</translation>
    </message>
    <message>
        <source>Screenshot Tools</source>
        <translation>Ferramentas de captura</translation>
    </message>
    <message>
        <source>Screenshot project (*.quillarborshot)</source>
        <translation>Projeto de captura (*.quillarborshot)</translation>
    </message>
    <message>
        <source>Screenshot shortcuts can be changed in Shortcuts.</source>
        <translation>Os atalhos de captura de tela podem ser alterados em Atalhos.</translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation>Capturas de tela</translation>
    </message>
    <message>
        <source>Scroll Horizontally</source>
        <translation>Rolar horizontalmente</translation>
    </message>
    <message>
        <source>Scroll Vertically</source>
        <translation>Rolar verticalmente</translation>
    </message>
    <message>
        <source>Scroll slowly, then choose Finish.</source>
        <translation>Role devagar e escolha Concluir.</translation>
    </message>
    <message>
        <source>Scrolling Capture</source>
        <translation>Captura com rolagem</translation>
    </message>
    <message>
        <source>Scrolling stopped. Review the image, continue, or finish.</source>
        <translation>A rolagem parou. Revise a imagem, continue ou conclua.</translation>
    </message>
    <message>
        <source>Seam</source>
        <translation>Emenda</translation>
    </message>
    <message>
        <source>Search Applications</source>
        <translation>Pesquisar aplicativos</translation>
    </message>
    <message>
        <source>Search Settings</source>
        <translation>Pesquisar nas configurações</translation>
    </message>
    <message>
        <source>Search clipboard history (Ctrl+F)</source>
        <translation>Pesquisar no histórico da área de transferência (Ctrl+F)</translation>
    </message>
    <message>
        <source>Search clipboard...</source>
        <translation>Pesquisar na área de transferência…</translation>
    </message>
    <message>
        <source>Search complete clipboard history</source>
        <translation>Pesquisar em todo o histórico da área de transferência</translation>
    </message>
    <message>
        <source>Search history</source>
        <translation>Pesquisar no histórico</translation>
    </message>
    <message>
        <source>Search index, metadata, and clipboard text.</source>
        <translation>Índice de pesquisa, metadados e texto da área de transferência.</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Segundos</translation>
    </message>
    <message>
        <source>Seconds (15–3600)</source>
        <translation>Segundos (15–3600)</translation>
    </message>
    <message>
        <source>Secret Access Key</source>
        <translation>Chave de acesso secreta</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Selecionar</translation>
    </message>
    <message>
        <source>Select All Annotations</source>
        <translation>Selecionar todas as anotações</translation>
    </message>
    <message>
        <source>Select Another Region</source>
        <translation>Selecionar outra região</translation>
    </message>
    <message>
        <source>Select Start, then scroll inside the outline</source>
        <translation>Escolha Iniciar e role dentro do contorno</translation>
    </message>
    <message>
        <source>Select a screen region to extract text without saving a screenshot.</source>
        <translation>Selecione uma região da tela para extrair o texto sem salvar uma captura de tela.</translation>
    </message>
    <message>
        <source>Select a screen region to recognize its text and translate it with the service chosen in Settings.</source>
        <translation>Selecione uma região da tela para reconhecer o texto e traduzi-lo com o serviço escolhido nas Configurações.</translation>
    </message>
    <message>
        <source>Select an item to inspect its source and formats.</source>
        <translation>Selecione um item para examinar a origem e os formatos dele.</translation>
    </message>
    <message>
        <source>Select annotations to change their style, or choose a tool to draw.</source>
        <translation>Selecione anotações para alterar o estilo delas ou escolha uma ferramenta para desenhar.</translation>
    </message>
    <message>
        <source>Selected annotation</source>
        <translation>Anotação selecionada</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Seleção</translation>
    </message>
    <message>
        <source>Send Backward</source>
        <translation>Enviar para trás</translation>
    </message>
    <message>
        <source>Send Full-Quality Originals</source>
        <translation>Enviar originais em qualidade total</translation>
    </message>
    <message>
        <source>Send by Email…</source>
        <translation>Enviar por e-mail…</translation>
    </message>
    <message>
        <source>Sensitive content</source>
        <translation>Conteúdo confidencial</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Serviço</translation>
    </message>
    <message>
        <source>Session Token (Optional)</source>
        <translation>Token de sessão (opcional)</translation>
    </message>
    <message>
        <source>Set up a translation service in Settings › Text Recognition &amp; Translation.</source>
        <translation>Configure um serviço de tradução em Configurações › Reconhecimento de texto e tradução.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Settings for new annotations of this tool.</source>
        <translation>Configurações das novas anotações desta ferramenta.</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Configurações…</translation>
    </message>
    <message>
        <source>Setup Failed</source>
        <translation>Falha na configuração</translation>
    </message>
    <message>
        <source>Setup Instructions</source>
        <translation>Instruções de configuração</translation>
    </message>
    <message>
        <source>Setup prompt copied</source>
        <translation>Prompt de configuração copiado</translation>
    </message>
    <message>
        <source>Setup prompt copied. Paste it into your agent to continue.</source>
        <translation>Prompt de configuração copiado. Cole-o no seu agente para continuar.</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation>Opacidade da sombra</translation>
    </message>
    <message>
        <source>Share Originals, Keep History Private</source>
        <translation>Compartilhar originais, histórico privado</translation>
    </message>
    <message>
        <source>Share…</source>
        <translation>Compartilhar…</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>Retos</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Atalhos</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Show / Hide Pinned Images</source>
        <translation>Mostrar/ocultar imagens fixadas</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>Mostrar detalhes</translation>
    </message>
    <message>
        <source>Show Floating Preview</source>
        <translation>Mostrar pré-visualização flutuante</translation>
    </message>
    <message>
        <source>Show Inspector</source>
        <translation>Mostrar inspetor</translation>
    </message>
    <message>
        <source>Show More</source>
        <translation>Mostrar mais</translation>
    </message>
    <message>
        <source>Show More Uploads</source>
        <translation>Mostrar mais envios</translation>
    </message>
    <message>
        <source>Show Quick Panel from any application.</source>
        <translation>Mostra o painel rápido a partir de qualquer aplicativo.</translation>
    </message>
    <message numerus="yes">
        <source>Show Recent Screenshots (%lld)</source>
        <translation>
            <numerusform>Mostrar capturas recentes (%lld)</numerusform>
            <numerusform>Mostrar capturas recentes (%lld)</numerusform>
        </translation>
    </message>
    <message>
        <source>Show Recognized Text Window</source>
        <translation>Mostrar janela de texto reconhecido</translation>
    </message>
    <message>
        <source>Show Screenshot Count in Tray</source>
        <translation>Mostrar número de capturas na bandeja</translation>
    </message>
    <message>
        <source>Show icon in task bar</source>
        <translation>Mostrar ícone na barra de tarefas</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Mostrar no gerenciador de arquivos</translation>
    </message>
    <message>
        <source>Show source applications</source>
        <translation>Mostrar aplicativos de origem</translation>
    </message>
    <message>
        <source>Show the hidden value</source>
        <translation>Mostrar o valor oculto</translation>
    </message>
    <message>
        <source>Show the next part of the text</source>
        <translation>Mostrar a próxima parte do texto</translation>
    </message>
    <message>
        <source>Show the selected file in the file manager.</source>
        <translation>Mostra o arquivo selecionado no gerenciador de arquivos.</translation>
    </message>
    <message>
        <source>Showing the first %1 of %2 characters.</source>
        <translation>Mostrando os primeiros %1 de %2 caracteres.</translation>
    </message>
    <message>
        <source>Shown as code: the text reads as code rather than Markdown.</source>
        <translation>Mostrado como código: o texto parece código, e não Markdown.</translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation>Aleatório</translation>
    </message>
    <message>
        <source>Sign in to NodeImage with NodeSeek, then copy your API key from its API panel.</source>
        <translation>Entre no NodeImage com o NodeSeek e copie sua chave de API no painel de API dele.</translation>
    </message>
    <message>
        <source>Sign in to an X11 session, or one with XWayland, and start Quillarbor there.</source>
        <translation>Inicie uma sessão X11, ou uma com XWayland, e abra o Quillarbor nela.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>Pular esta versão</translation>
    </message>
    <message>
        <source>Slate</source>
        <translation>Ardósia</translation>
    </message>
    <message>
        <source>Smart Lossless</source>
        <translation>Sem perdas inteligente</translation>
    </message>
    <message>
        <source>Social</source>
        <translation>Redes sociais</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>Suaves</translation>
    </message>
    <message>
        <source>Soft Chime</source>
        <translation>Sino suave</translation>
    </message>
    <message>
        <source>Soft Tap</source>
        <translation>Toque suave</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Atualização de software</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Sólido</translation>
    </message>
    <message>
        <source>Solid Redaction</source>
        <translation>Tarja sólida</translation>
    </message>
    <message>
        <source>Some clients preserve this marker; original references work even when they do not.</source>
        <translation>Alguns clientes preservam este marcador; as referências aos originais funcionam mesmo quando não o fazem.</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Som</translation>
    </message>
    <message>
        <source>Sound volume</source>
        <translation>Volume do som</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Origem</translation>
    </message>
    <message>
        <source>Source Application</source>
        <translation>Aplicativo de origem</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espaço</translation>
    </message>
    <message>
        <source>Space + Drag</source>
        <translation>Espaço + arrastar</translation>
    </message>
    <message>
        <source>Spotlight</source>
        <translation>Holofote</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Difusa</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Start Color</source>
        <translation>Cor inicial</translation>
    </message>
    <message>
        <source>Step Counter</source>
        <translation>Passos numerados</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Armazenamento</translation>
    </message>
    <message>
        <source>Storage Policy</source>
        <translation>Política de armazenamento</translation>
    </message>
    <message>
        <source>Storage Usage</source>
        <translation>Uso do armazenamento</translation>
    </message>
    <message>
        <source>Storage used</source>
        <translation>Armazenamento usado</translation>
    </message>
    <message>
        <source>Stored locally</source>
        <translation>Armazenado localmente</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Traço</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>Estilos</translation>
    </message>
    <message>
        <source>Suggest Background Color</source>
        <translation>Sugerir cor de fundo</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Pôr do sol</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>System Language</source>
        <translation>Idioma do sistema</translation>
    </message>
    <message>
        <source>System Permissions</source>
        <translation>Permissões do sistema</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Tapered Arrow</source>
        <translation>Seta afilada</translation>
    </message>
    <message>
        <source>Technical Details</source>
        <translation>Detalhes técnicos</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testar</translation>
    </message>
    <message>
        <source>Test Image</source>
        <translation>Imagem de teste</translation>
    </message>
    <message>
        <source>Test Translation</source>
        <translation>Testar tradução</translation>
    </message>
    <message>
        <source>Test upload succeeded</source>
        <translation>O envio de teste foi bem-sucedido</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Text Background</source>
        <translation>Fundo do texto</translation>
    </message>
    <message>
        <source>Text Recognition</source>
        <translation>Reconhecimento de texto</translation>
    </message>
    <message>
        <source>Text Recognition &amp; Translation</source>
        <translation>Reconhecimento de texto e tradução</translation>
    </message>
    <message>
        <source>Text Size</source>
        <translation>Tamanho do texto</translation>
    </message>
    <message>
        <source>Text copied to clipboard</source>
        <translation>Texto copiado para a área de transferência</translation>
    </message>
    <message>
        <source>Text recognition failed. Try again.</source>
        <translation>O reconhecimento de texto falhou. Tente novamente.</translation>
    </message>
    <message>
        <source>Text recognition is not available. Install the Tesseract language data and try again.</source>
        <translation>O reconhecimento de texto não está disponível. Instale os dados de idioma do Tesseract e tente novamente.</translation>
    </message>
    <message>
        <source>Text recognition took too long. Try again with this image or select a smaller area.</source>
        <translation>O reconhecimento de texto demorou demais. Tente novamente com esta imagem ou selecione uma área menor.</translation>
    </message>
    <message>
        <source>Text recognition was interrupted. Try again.</source>
        <translation>O reconhecimento de texto foi interrompido. Tente novamente.</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Textura</translation>
    </message>
    <message>
        <source>That shortcut is already in use.</source>
        <translation>Esse atalho já está em uso.</translation>
    </message>
    <message>
        <source>That shortcut is assigned to another Quillarbor action.</source>
        <translation>Esse atalho está atribuído a outra ação do Quillarbor.</translation>
    </message>
    <message>
        <source>The Quick Panel shortcut could not be registered. Choose another shortcut in Settings.</source>
        <translation>Não foi possível registrar o atalho do painel rápido. Escolha outro atalho nas Configurações.</translation>
    </message>
    <message>
        <source>The Quillarbor pairing request timed out.</source>
        <translation>A solicitação de pareamento do Quillarbor expirou.</translation>
    </message>
    <message>
        <source>The Quillarbor pairing request was denied.</source>
        <translation>A solicitação de pareamento do Quillarbor foi recusada.</translation>
    </message>
    <message>
        <source>The X server&apos;s %@ extension</source>
        <translation>A extensão %@ do servidor X</translation>
    </message>
    <message>
        <source>The answer was too large to read.</source>
        <translation>A resposta era grande demais para ser lida.</translation>
    </message>
    <message>
        <source>The approval could not be saved.</source>
        <translation>Não foi possível salvar a aprovação.</translation>
    </message>
    <message>
        <source>The capture overlay could not take the keyboard. Close the window holding it and try again.</source>
        <translation>A sobreposição de captura não conseguiu assumir o teclado. Feche a janela que o está retendo e tente novamente.</translation>
    </message>
    <message>
        <source>The capture was interrupted because a display changed.</source>
        <translation>A captura foi interrompida porque uma tela mudou.</translation>
    </message>
    <message>
        <source>The clipboard does not contain an image.</source>
        <translation>A área de transferência não contém uma imagem.</translation>
    </message>
    <message>
        <source>The connection configuration could not be read.</source>
        <translation>Não foi possível ler a configuração da conexão.</translation>
    </message>
    <message>
        <source>The connection to the translation service broke off. Try again.</source>
        <translation>A conexão com o serviço de tradução caiu. Tente novamente.</translation>
    </message>
    <message>
        <source>The denial could not be saved.</source>
        <translation>Não foi possível salvar a negação.</translation>
    </message>
    <message>
        <source>The disk that holds the history is read-only.</source>
        <translation>O disco que contém o histórico é somente leitura.</translation>
    </message>
    <message>
        <source>The downloaded update does not match its SHA-256 checksum, so it was not installed.</source>
        <translation>A atualização baixada não corresponde à sua soma de verificação SHA-256, por isso não foi instalada.</translation>
    </message>
    <message>
        <source>The downloaded update is not the size the update information gives, so it was not installed.</source>
        <translation>A atualização baixada não tem o tamanho indicado nas informações de atualização, por isso não foi instalada.</translation>
    </message>
    <message>
        <source>The existing quillarbor registration is not managed by Quillarbor.</source>
        <translation>O registro quillarbor existente não é gerenciado pelo Quillarbor.</translation>
    </message>
    <message>
        <source>The file couldn’t be saved.</source>
        <translation>Não foi possível salvar o arquivo.</translation>
    </message>
    <message>
        <source>The full-resolution image is unavailable.</source>
        <translation>A imagem em resolução total não está disponível.</translation>
    </message>
    <message>
        <source>The global shortcut works while Quillarbor is running, even when another app is active.</source>
        <translation>O atalho global funciona enquanto o Quillarbor está em execução, mesmo quando outro aplicativo está ativo.</translation>
    </message>
    <message>
        <source>The host closed the connection.</source>
        <translation>O servidor encerrou a conexão.</translation>
    </message>
    <message>
        <source>The host did not return a valid image URL. Check your upload history before retrying.</source>
        <translation>O serviço não retornou uma URL de imagem válida. Verifique seu histórico de envios antes de tentar novamente.</translation>
    </message>
    <message>
        <source>The host name could not be found.</source>
        <translation>O nome do servidor não foi encontrado.</translation>
    </message>
    <message>
        <source>The host refused the connection.</source>
        <translation>O servidor recusou a conexão.</translation>
    </message>
    <message>
        <source>The host&apos;s certificate could not be verified.</source>
        <translation>Não foi possível verificar o certificado do servidor.</translation>
    </message>
    <message>
        <source>The image could not be read for the upload.</source>
        <translation>Não foi possível ler a imagem para o envio.</translation>
    </message>
    <message>
        <source>The image could not be rendered.</source>
        <translation>Não foi possível renderizar a imagem.</translation>
    </message>
    <message>
        <source>The image exceeds the host&apos;s upload limit. Choose compression in Image Hosting settings.</source>
        <translation>A imagem excede o limite de envio do serviço. Escolha uma compactação nas configurações de Hospedagem de imagens.</translation>
    </message>
    <message>
        <source>The image host could not be reached. Check your connection and try again.</source>
        <translation>Não foi possível acessar o serviço de imagens. Verifique sua conexão e tente novamente.</translation>
    </message>
    <message>
        <source>The image host did not answer in time. Check your upload history before retrying.</source>
        <translation>O serviço de imagens não respondeu a tempo. Verifique seu histórico de envios antes de tentar novamente.</translation>
    </message>
    <message>
        <source>The image host rejected the request. Check your upload history before retrying.</source>
        <translation>O serviço de imagens rejeitou a solicitação. Verifique seu histórico de envios antes de tentar novamente.</translation>
    </message>
    <message>
        <source>The image host&apos;s quota or rate limit was reached. Try again later.</source>
        <translation>A cota ou o limite de solicitações do serviço de imagens foi atingido. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>The installed MCP server or prompt hook failed its health check.</source>
        <translation>O servidor MCP ou o hook de prompt instalado falhou na verificação de funcionamento.</translation>
    </message>
    <message>
        <source>The item could not be placed on the clipboard.</source>
        <translation>Não foi possível colocar o item na área de transferência.</translation>
    </message>
    <message>
        <source>The limit applies only to active non-favorite history. Recently Deleted, favorites, screenshot projects and the database are separate.</source>
        <translation>O limite se aplica apenas ao histórico ativo de não favoritos. Excluídos recentemente, os favoritos, os projetos de captura e o banco de dados são contados à parte.</translation>
    </message>
    <message>
        <source>The operation failed.</source>
        <translation>A operação falhou.</translation>
    </message>
    <message>
        <source>The original image could not be read.</source>
        <translation>Não foi possível ler a imagem original.</translation>
    </message>
    <message>
        <source>The pairing request could not be saved.</source>
        <translation>Não foi possível salvar a solicitação de pareamento.</translation>
    </message>
    <message>
        <source>The path could not be placed on the clipboard.</source>
        <translation>Não foi possível colocar o caminho na área de transferência.</translation>
    </message>
    <message>
        <source>The preview could not be shown: %1</source>
        <translation>Não foi possível mostrar a pré-visualização: %1</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>Não foi possível iniciar a impressora.</translation>
    </message>
    <message>
        <source>The printer stopped before the last page.</source>
        <translation>A impressora parou antes da última página.</translation>
    </message>
    <message>
        <source>The private local folder containing history data.</source>
        <translation>A pasta local privada que contém os dados do histórico.</translation>
    </message>
    <message>
        <source>The prompt event did not arrive in time.</source>
        <translation>O evento do prompt não chegou a tempo.</translation>
    </message>
    <message>
        <source>The prompt event is too large.</source>
        <translation>O evento do prompt é grande demais.</translation>
    </message>
    <message>
        <source>The prompt&apos;s images could not be identified in time.</source>
        <translation>Não foi possível identificar as imagens do prompt a tempo.</translation>
    </message>
    <message>
        <source>The public image URL must allow viewing without signing in. It is separate from the upload endpoint.</source>
        <translation>A URL pública das imagens deve permitir a visualização sem iniciar sessão. Ela é diferente do endpoint de envio.</translation>
    </message>
    <message>
        <source>The relative path could not be copied.</source>
        <translation>Não foi possível copiar o caminho relativo.</translation>
    </message>
    <message>
        <source>The repaired MCP server failed its health check.</source>
        <translation>O servidor MCP reparado falhou na verificação de funcionamento.</translation>
    </message>
    <message>
        <source>The saved credentials will be removed. Uploaded images will remain on the host.</source>
        <translation>As credenciais salvas serão removidas. As imagens enviadas permanecerão no serviço.</translation>
    </message>
    <message>
        <source>The screen image could not be read.</source>
        <translation>Não foi possível ler a imagem da tela.</translation>
    </message>
    <message>
        <source>The screenshot could not be copied.</source>
        <translation>Não foi possível copiar a captura de tela.</translation>
    </message>
    <message>
        <source>The screenshot could not be rendered.</source>
        <translation>Não foi possível renderizar a captura de tela.</translation>
    </message>
    <message>
        <source>The screenshot could not be shared: %1</source>
        <translation>Não foi possível compartilhar a captura de tela: %1</translation>
    </message>
    <message>
        <source>The screenshot shortcut is in use. Choose another shortcut in Settings.</source>
        <translation>O atalho de captura de tela está em uso. Escolha outro atalho nas Configurações.</translation>
    </message>
    <message>
        <source>The selected application does not have a desktop-file id.</source>
        <translation>O aplicativo selecionado não tem um identificador de arquivo .desktop.</translation>
    </message>
    <message>
        <source>The selected items use different tools.</source>
        <translation>Os itens selecionados usam ferramentas diferentes.</translation>
    </message>
    <message>
        <source>The selected shortcut could not be registered.</source>
        <translation>Não foi possível registrar o atalho selecionado.</translation>
    </message>
    <message>
        <source>The selected window changed. Return to it and click Start, or scroll manually.</source>
        <translation>A janela selecionada mudou. Volte a ela e clique em Iniciar ou role manualmente.</translation>
    </message>
    <message>
        <source>The text could not be placed on the clipboard.</source>
        <translation>Não foi possível colocar o texto na área de transferência.</translation>
    </message>
    <message>
        <source>The total number of entries currently in your library.</source>
        <translation>O número total de itens que estão na sua biblioteca agora.</translation>
    </message>
    <message>
        <source>The transfer failed.</source>
        <translation>A transferência falhou.</translation>
    </message>
    <message>
        <source>The translation service could not be reached. Try again.</source>
        <translation>Não foi possível acessar o serviço de tradução. Tente novamente.</translation>
    </message>
    <message>
        <source>The translation service did not answer in time. Try again.</source>
        <translation>O serviço de tradução não respondeu a tempo. Tente novamente.</translation>
    </message>
    <message>
        <source>The translation service returned no text. Try again.</source>
        <translation>O serviço de tradução não retornou nenhum texto. Tente novamente.</translation>
    </message>
    <message>
        <source>The update archive could not be read: %@</source>
        <translation>Não foi possível ler o arquivo compactado da atualização: %@</translation>
    </message>
    <message>
        <source>The update archive holds too many entries.</source>
        <translation>O arquivo compactado da atualização contém entradas demais.</translation>
    </message>
    <message>
        <source>The update archive holds version %@ instead of %@.</source>
        <translation>O arquivo compactado da atualização contém a versão %@ em vez da %@.</translation>
    </message>
    <message>
        <source>The update archive is damaged: %@</source>
        <translation>O arquivo compactado da atualização está danificado: %@</translation>
    </message>
    <message>
        <source>The update archive is not a complete Quillarbor release, so it was not installed.</source>
        <translation>O arquivo compactado da atualização não contém uma versão completa do Quillarbor, por isso não foi instalado.</translation>
    </message>
    <message>
        <source>The update archive unpacks to too much data.</source>
        <translation>O arquivo compactado da atualização ocupa espaço demais ao ser descompactado.</translation>
    </message>
    <message>
        <source>The update could not be downloaded: %@</source>
        <translation>Não foi possível baixar a atualização: %@</translation>
    </message>
    <message>
        <source>The update could not be installed: %@: %@</source>
        <translation>Não foi possível instalar a atualização: %@: %@</translation>
    </message>
    <message>
        <source>The update could not be saved: %@</source>
        <translation>Não foi possível salvar a atualização: %@</translation>
    </message>
    <message>
        <source>The update could not be unpacked: %@: %@</source>
        <translation>Não foi possível descompactar a atualização: %@: %@</translation>
    </message>
    <message>
        <source>The update failed</source>
        <translation>A atualização falhou</translation>
    </message>
    <message>
        <source>The update information could not be read.</source>
        <translation>Não foi possível ler as informações de atualização.</translation>
    </message>
    <message>
        <source>The update information is larger than 1 MiB.</source>
        <translation>As informações de atualização ocupam mais de 1 MiB.</translation>
    </message>
    <message>
        <source>The update information is not signed by Quillarbor&apos;s developers, so it was ignored.</source>
        <translation>As informações de atualização não estão assinadas pelos desenvolvedores do Quillarbor, por isso foram ignoradas.</translation>
    </message>
    <message>
        <source>The update information is older than information Quillarbor received before, so it was ignored.</source>
        <translation>As informações de atualização são mais antigas do que as que o Quillarbor já havia recebido, por isso foram ignoradas.</translation>
    </message>
    <message>
        <source>The update is installed when Quillarbor quits. Relaunch now to start using it.</source>
        <translation>A atualização é instalada quando o Quillarbor é encerrado. Reinicie agora para começar a usá-la.</translation>
    </message>
    <message>
        <source>The update server answered with status %@.</source>
        <translation>O servidor de atualizações respondeu com o status %@.</translation>
    </message>
    <message>
        <source>The update server could not be reached: %@</source>
        <translation>Não foi possível acessar o servidor de atualizações: %@</translation>
    </message>
    <message>
        <source>The update server did not answer over a secure connection (HTTPS), so nothing was downloaded.</source>
        <translation>O servidor de atualizações não respondeu por uma conexão segura (HTTPS), por isso nada foi baixado.</translation>
    </message>
    <message>
        <source>The update server did not answer within 30 seconds.</source>
        <translation>O servidor de atualizações não respondeu em 30 segundos.</translation>
    </message>
    <message>
        <source>The update server sent a larger file than the update information gives.</source>
        <translation>O servidor de atualizações enviou um arquivo maior do que o indicado nas informações de atualização.</translation>
    </message>
    <message>
        <source>The update server stopped answering for 30 seconds.</source>
        <translation>O servidor de atualizações parou de responder por 30 segundos.</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a file with set-id bits (&quot;%@&quot;).</source>
        <translation>A atualização não foi instalada: o arquivo compactado dela contém um arquivo com bits set-id (“%@”).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a path that leads outside its folder (&quot;%@&quot;).</source>
        <translation>A atualização não foi instalada: o arquivo compactado dela contém um caminho que sai da pasta (“%@”).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a path through a file (&quot;%@&quot;).</source>
        <translation>A atualização não foi instalada: o arquivo compactado dela contém um caminho que passa por um arquivo (“%@”).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds an entry that is not a plain file or folder (&quot;%@&quot;).</source>
        <translation>A atualização não foi instalada: o arquivo compactado dela contém uma entrada que não é um arquivo comum nem uma pasta (“%@”).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds the same path twice (&quot;%@&quot;).</source>
        <translation>A atualização não foi instalada: o arquivo compactado dela contém o mesmo caminho duas vezes (“%@”).</translation>
    </message>
    <message>
        <source>The update&apos;s program is not executable.</source>
        <translation>O programa da atualização não é executável.</translation>
    </message>
    <message>
        <source>There is nothing to print.</source>
        <translation>Não há nada para imprimir.</translation>
    </message>
    <message>
        <source>These items will be removed from this library and cannot be restored.</source>
        <translation>Estes itens serão removidos desta biblioteca e não poderão ser restaurados.</translation>
    </message>
    <message>
        <source>This connection will be able to search saved clipboard text and file paths. Other connections keep their own permissions.</source>
        <translation>Esta conexão poderá pesquisar no texto salvo da área de transferência e nos caminhos de arquivos. As demais conexões mantêm as próprias permissões.</translation>
    </message>
    <message>
        <source>This copy of Quillarbor is managed by your system. Update it through your package manager.</source>
        <translation>Esta cópia do Quillarbor é gerenciada pelo seu sistema. Atualize-a pelo seu gerenciador de pacotes.</translation>
    </message>
    <message>
        <source>This copy of Quillarbor was not installed from a Quillarbor release folder of your own, so it cannot replace itself. Update it through your package manager.</source>
        <translation>Esta cópia do Quillarbor não foi instalada a partir de uma pasta de versão do Quillarbor que seja sua, por isso não pode substituir a si mesma. Atualize-a pelo seu gerenciador de pacotes.</translation>
    </message>
    <message>
        <source>This document cannot be previewed: the preview engine could not be loaded.</source>
        <translation>Não é possível pré-visualizar este documento: não foi possível carregar o mecanismo de pré-visualização.</translation>
    </message>
    <message>
        <source>This grants access only to exactly matched images in the current prompt and allows copies into its current workspace. Clipboard history search remains off.</source>
        <translation>Isso concede acesso apenas às imagens que correspondem exatamente no prompt atual e permite cópias para o espaço de trabalho atual dele. A pesquisa no histórico da área de transferência continua desativada.</translation>
    </message>
    <message>
        <source>This image format cannot be uploaded without losing quality or animation. Choose another host or format.</source>
        <translation>Este formato de imagem não pode ser enviado sem perder qualidade ou animação. Escolha outro serviço ou formato.</translation>
    </message>
    <message>
        <source>This image format is not supported.</source>
        <translation>Este formato de imagem não é compatível.</translation>
    </message>
    <message>
        <source>This image is too large. Export a smaller area or separate sections.</source>
        <translation>Esta imagem é grande demais. Exporte uma área menor ou seções separadas.</translation>
    </message>
    <message>
        <source>This image project is invalid or too large.</source>
        <translation>Este projeto de imagem é inválido ou grande demais.</translation>
    </message>
    <message>
        <source>This revokes the local credential. Remove the copied Quillarbor configuration from your client separately. Other connections are unaffected.</source>
        <translation>Isso revoga a credencial local. Remova separadamente do seu cliente a configuração do Quillarbor copiada. As demais conexões não são afetadas.</translation>
    </message>
    <message>
        <source>This text could not be rendered, so it is shown as plain text.</source>
        <translation>Não foi possível renderizar este texto, por isso ele é mostrado como texto simples.</translation>
    </message>
    <message>
        <source>This text is no longer in the history.</source>
        <translation>Este texto não está mais no histórico.</translation>
    </message>
    <message>
        <source>Tints</source>
        <translation>Tons</translation>
    </message>
    <message>
        <source>Toggle Favorite</source>
        <translation>Alternar favorito</translation>
    </message>
    <message>
        <source>Toggle Inspector</source>
        <translation>Mostrar/ocultar inspetor</translation>
    </message>
    <message>
        <source>Tool keys work on the canvas. Text fields keep normal typing.</source>
        <translation>As teclas de ferramenta funcionam na área de desenho. Nos campos de texto, a digitação é normal.</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Barra de ferramentas</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Ferramentas</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Superior</translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation>Superior esquerdo</translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation>Superior direito</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>Traduzir</translation>
    </message>
    <message>
        <source>Translate Into</source>
        <translation>Traduzir para</translation>
    </message>
    <message>
        <source>Translating…</source>
        <translation>Traduzindo…</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Tradução</translation>
    </message>
    <message>
        <source>Translation Result</source>
        <translation>Resultado da tradução</translation>
    </message>
    <message>
        <source>Translation Service</source>
        <translation>Serviço de tradução</translation>
    </message>
    <message>
        <source>Translation copied to clipboard</source>
        <translation>Tradução copiada para a área de transferência</translation>
    </message>
    <message>
        <source>Translation failed (%d).</source>
        <translation>A tradução falhou (%d).</translation>
    </message>
    <message>
        <source>Translation failed (%d): %@</source>
        <translation>A tradução falhou (%d): %@</translation>
    </message>
    <message>
        <source>Translation is not available in this version of Quillarbor.</source>
        <translation>A tradução não está disponível nesta versão do Quillarbor.</translation>
    </message>
    <message>
        <source>Translucent Quick Panel</source>
        <translation>Painel rápido translúcido</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Tentar novamente</translation>
    </message>
    <message>
        <source>Try a different word or filter.</source>
        <translation>Tente outra palavra ou outro filtro.</translation>
    </message>
    <message>
        <source>Try another search or filter.</source>
        <translation>Tente outra pesquisa ou outro filtro.</translation>
    </message>
    <message>
        <source>Turn off to capture Quillarbor windows. Capture controls are always excluded.</source>
        <translation>Desative para capturar as janelas do Quillarbor. Os controles de captura sempre ficam de fora.</translation>
    </message>
    <message>
        <source>Turn on the %@ extension in the X server&apos;s configuration.</source>
        <translation>Ative a extensão %@ na configuração do servidor X.</translation>
    </message>
    <message>
        <source>Turn on “Launch at login” in Quillarbor&apos;s General settings.</source>
        <translation>Ative “Abrir ao iniciar sessão” nas configurações gerais do Quillarbor.</translation>
    </message>
    <message>
        <source>Type shortcut</source>
        <translation>Digite o atalho</translation>
    </message>
    <message>
        <source>Type to search. Tab enters results, arrow keys select, Return pastes, and Space previews. Right-click a card for its actions.</source>
        <translation>Digite para pesquisar. Tab entra nos resultados, as setas selecionam, Enter cola e Espaço pré-visualiza. Clique com o botão direito em um cartão para ver as ações dele.</translation>
    </message>
    <message>
        <source>UU Remote</source>
        <translation>UU Remote</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Indisponível</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>Undo Section</source>
        <translation>Desfazer seção</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>Desagrupar</translation>
    </message>
    <message>
        <source>Universal MCP</source>
        <translation>MCP universal</translation>
    </message>
    <message>
        <source>Universal MCP · manual invocation</source>
        <translation>MCP universal · invocação manual</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconhecido</translation>
    </message>
    <message>
        <source>Unknown App</source>
        <translation>Aplicativo desconhecido</translation>
    </message>
    <message>
        <source>Unknown command %@.</source>
        <translation>Comando desconhecido %@.</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Ilimitado</translation>
    </message>
    <message>
        <source>Unlock Annotation</source>
        <translation>Desbloquear anotação</translation>
    </message>
    <message>
        <source>Unlock Pinned Images</source>
        <translation>Desbloquear imagens fixadas</translation>
    </message>
    <message>
        <source>Unlock position</source>
        <translation>Desbloquear posição</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Para cima</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>Atualização disponível</translation>
    </message>
    <message>
        <source>Update this connection without pairing again or changing its permissions.</source>
        <translation>Atualiza esta conexão sem parear novamente nem alterar as permissões dela.</translation>
    </message>
    <message>
        <source>Updates are not available in this build of Quillarbor.</source>
        <translation>As atualizações não estão disponíveis nesta compilação do Quillarbor.</translation>
    </message>
    <message>
        <source>Updates are not available: the update feed address is not HTTPS.</source>
        <translation>As atualizações não estão disponíveis: o endereço do feed de atualizações não é HTTPS.</translation>
    </message>
    <message>
        <source>Updates are not available: this build of Quillarbor carries no update feed address or signing key.</source>
        <translation>As atualizações não estão disponíveis: esta compilação do Quillarbor não traz endereço do feed de atualizações nem chave de assinatura.</translation>
    </message>
    <message>
        <source>Updates are not checked while Quillarbor runs in test mode.</source>
        <translation>As atualizações não são verificadas enquanto o Quillarbor é executado em modo de teste.</translation>
    </message>
    <message>
        <source>Updating image…</source>
        <translation>Atualizando a imagem…</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Upload Format</source>
        <translation>Formato de envio</translation>
    </message>
    <message>
        <source>Upload History</source>
        <translation>Histórico de envios</translation>
    </message>
    <message>
        <source>Upload Image</source>
        <translation>Enviar imagem</translation>
    </message>
    <message>
        <source>Upload Preferences</source>
        <translation>Opções de envio</translation>
    </message>
    <message>
        <source>Upload access denied. Check your credentials and bucket permissions.</source>
        <translation>Acesso de envio negado. Verifique suas credenciais e as permissões do bucket.</translation>
    </message>
    <message>
        <source>Upload complete</source>
        <translation>Envio concluído</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>Falha no envio</translation>
    </message>
    <message>
        <source>Upload interrupted. Check your upload history before retrying.</source>
        <translation>Envio interrompido. Verifique seu histórico de envios antes de tentar novamente.</translation>
    </message>
    <message>
        <source>Upload selected images directly to your own image hosting account.</source>
        <translation>Envia as imagens selecionadas diretamente para sua própria conta de hospedagem de imagens.</translation>
    </message>
    <message>
        <source>Upload to</source>
        <translation>Enviar para</translation>
    </message>
    <message>
        <source>Upload to Image Host</source>
        <translation>Enviar para o serviço de imagens</translation>
    </message>
    <message>
        <source>Upload to Image Host…</source>
        <translation>Enviar para o serviço de imagens…</translation>
    </message>
    <message>
        <source>Uploaded images will remain on the host.</source>
        <translation>As imagens enviadas permanecerão no serviço.</translation>
    </message>
    <message>
        <source>Uploaded, but the public image URL could not be verified. Check the public domain and access settings.</source>
        <translation>Enviado, mas não foi possível verificar a URL pública da imagem. Verifique o domínio público e as configurações de acesso.</translation>
    </message>
    <message>
        <source>Uploaded; check image link</source>
        <translation>Enviado; verifique o link da imagem</translation>
    </message>
    <message>
        <source>Uploading…</source>
        <translation>Enviando…</translation>
    </message>
    <message>
        <source>Uploads a small sample image to your host. It remains there until you delete it on the host&apos;s website.</source>
        <translation>Envia uma pequena imagem de amostra para o seu serviço. Ela permanece lá até que você a exclua no site do serviço.</translation>
    </message>
    <message>
        <source>Usage against the current non-favorite storage limit.</source>
        <translation>Uso em relação ao limite atual de armazenamento de não favoritos.</translation>
    </message>
    <message>
        <source>Usage: %@</source>
        <translation>Uso: %@</translation>
    </message>
    <message>
        <source>Use 0 for free sizing. Release the mouse to capture; Escape cancels.</source>
        <translation>Use 0 para tamanho livre. Solte o mouse para capturar; Esc cancela.</translation>
    </message>
    <message>
        <source>Use Copy Original Image Reference on an image, then paste into your agent. It reads only those exact originals. Full clipboard history is a separate permission.</source>
        <translation>Use Copiar referência à imagem original em uma imagem e cole no seu agente. Ele lerá apenas esses originais exatos. O histórico completo da área de transferência é uma permissão à parte.</translation>
    </message>
    <message>
        <source>Use PNG</source>
        <translation>Usar PNG</translation>
    </message>
    <message>
        <source>Use Workspace</source>
        <translation>Usar espaço de trabalho</translation>
    </message>
    <message>
        <source>Use compact history rows</source>
        <translation>Usar linhas compactas no histórico</translation>
    </message>
    <message>
        <source>Use the system appearance or keep Quillarbor light or dark.</source>
        <translation>Use a aparência do sistema ou mantenha o Quillarbor claro ou escuro.</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Usado</translation>
    </message>
    <message>
        <source>Used for automatic paste and automatic scrolling. Manual copying and scrolling remain available.</source>
        <translation>Usada para colagem automática e rolagem automática. A cópia e a rolagem manuais continuam disponíveis.</translation>
    </message>
    <message>
        <source>Used for screenshots and screen text recognition. Images are processed on this computer.</source>
        <translation>Usada para capturas de tela e reconhecimento de texto da tela. As imagens são processadas neste computador.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versão</translation>
    </message>
    <message>
        <source>Version %@ available</source>
        <translation>Versão %@ disponível</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Vertical Position</source>
        <translation>Posição vertical</translation>
    </message>
    <message>
        <source>Vibrant</source>
        <translation>Vibrantes</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>Ver original</translation>
    </message>
    <message>
        <source>View update %@</source>
        <translation>Ver atualização %@</translation>
    </message>
    <message>
        <source>Violet Glow</source>
        <translation>Brilho violeta</translation>
    </message>
    <message>
        <source>Waiting for a stable overlap. Scroll slowly or pause animations.</source>
        <translation>Aguardando uma sobreposição estável. Role devagar ou pause as animações.</translation>
    </message>
    <message>
        <source>Wallpaper</source>
        <translation>Papel de parede</translation>
    </message>
    <message>
        <source>Warm Paper</source>
        <translation>Papel creme</translation>
    </message>
    <message>
        <source>Water Drop</source>
        <translation>Gota d’água</translation>
    </message>
    <message>
        <source>Waves</source>
        <translation>Ondas</translation>
    </message>
    <message>
        <source>WebP Compression</source>
        <translation>Compactação WebP</translation>
    </message>
    <message>
        <source>When hidden, use the tray icon or shortcut. Open image editors temporarily keep Quillarbor in the task bar and the window switcher.</source>
        <translation>Quando oculto, use o ícone da bandeja ou o atalho. Editores de imagem abertos mantêm temporariamente o Quillarbor na barra de tarefas e no alternador de janelas.</translation>
    </message>
    <message>
        <source>When off, a new screenshot or image opens in place of the editor already on screen. Earlier images stay in Recent Images.</source>
        <translation>Quando desativado, uma nova captura ou imagem abre no lugar do editor que já está na tela. As imagens anteriores ficam em Imagens recentes.</translation>
    </message>
    <message>
        <source>Where matched source files are copied for connected agents.</source>
        <translation>Onde os arquivos de origem correspondentes são copiados para os agentes conectados.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largura</translation>
    </message>
    <message>
        <source>Window Outline</source>
        <translation>Contorno da janela</translation>
    </message>
    <message>
        <source>Window Shadow</source>
        <translation>Sombra da janela</translation>
    </message>
    <message>
        <source>Wood Tap</source>
        <translation>Batida em madeira</translation>
    </message>
    <message>
        <source>Workspace</source>
        <translation>Espaço de trabalho</translation>
    </message>
    <message>
        <source>Workspace updated</source>
        <translation>Espaço de trabalho atualizado</translation>
    </message>
    <message>
        <source>X Post</source>
        <translation>Post do X</translation>
    </message>
    <message>
        <source>YouTube Thumbnail</source>
        <translation>Miniatura do YouTube</translation>
    </message>
    <message>
        <source>Your open screenshots were kept. Save them, then quit again.</source>
        <translation>Suas capturas abertas foram mantidas. Salve-as e saia novamente.</translation>
    </message>
    <message>
        <source>Your text</source>
        <translation>Seu texto</translation>
    </message>
    <message>
        <source>You’re up to date!</source>
        <translation>Você está atualizado!</translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>Zero KB</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Zoom In Canvas</source>
        <translation>Ampliar área de desenho</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Reduzir</translation>
    </message>
    <message>
        <source>Zoom Out Canvas</source>
        <translation>Reduzir área de desenho</translation>
    </message>
    <message numerus="yes">
        <source>and %lld more</source>
        <translation>
            <numerusform>e mais %lld</numerusform>
            <numerusform>e mais %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>byte</source>
        <translation>byte</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>check the agent&apos;s connection (%@ for one JSON line);</source>
        <translation>verificar a conexão do agente (%@ para uma linha JSON);</translation>
    </message>
    <message>
        <source>exits with status 1 when a part is unavailable</source>
        <translation>encerra com status 1 quando uma parte está indisponível</translation>
    </message>
    <message>
        <source>it holds no picture this application reads</source>
        <translation>não contém nenhuma imagem que este aplicativo consiga ler</translation>
    </message>
    <message>
        <source>pair the agent with Quillarbor and install its integration</source>
        <translation>parear o agente com o Quillarbor e instalar sua integração</translation>
    </message>
    <message>
        <source>pointer and selections</source>
        <translation>ponteiro e seleções</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>quillarborctl did not finish in time.</source>
        <translation>quillarborctl não terminou a tempo.</translation>
    </message>
    <message>
        <source>quillarborctl must run from the Quillarbor app bundle.</source>
        <translation>O quillarborctl precisa ser executado a partir da instalação do Quillarbor.</translation>
    </message>
    <message>
        <source>reinstall the agent&apos;s integration for the helpers beside this program</source>
        <translation>reinstalar a integração do agente para os programas auxiliares ao lado deste programa</translation>
    </message>
    <message>
        <source>remove the agent&apos;s integration</source>
        <translation>remover a integração do agente</translation>
    </message>
    <message>
        <source>screen layout</source>
        <translation>disposição das telas</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>mostrar este texto</translation>
    </message>
    <message>
        <source>synthetic keys</source>
        <translation>teclas sintéticas</translation>
    </message>
    <message>
        <source>the archive reader</source>
        <translation>o leitor de arquivos compactados</translation>
    </message>
    <message>
        <source>the file is missing or not a regular file</source>
        <translation>o arquivo não existe ou não é um arquivo comum</translation>
    </message>
    <message>
        <source>the image reader is not installed</source>
        <translation>o leitor de imagens não está instalado</translation>
    </message>
    <message>
        <source>the same as %@</source>
        <translation>o mesmo que %@</translation>
    </message>
    <message>
        <source>window images</source>
        <translation>imagens de janelas</translation>
    </message>
    <message>
        <source>© Wynmora. Quillarbor keeps your history on this computer.</source>
        <translation>© Wynmora. O Quillarbor mantém seu histórico neste computador.</translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
</context>
</TS>
