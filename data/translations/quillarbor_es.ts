<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Quillarbor</name>
    <message>
        <source>&quot;%@&quot; did not finish within %@ seconds and was stopped.</source>
        <translation>«%@» no terminó en %@ segundos y se ha detenido.</translation>
    </message>
    <message>
        <source>&quot;%@&quot; failed with exit status %@.</source>
        <translation>«%@» falló con el estado de salida %@.</translation>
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
        <translation>%@ Revisa tu historial de subidas antes de reintentarlo.</translation>
    </message>
    <message>
        <source>%@ Rollback also failed: %@</source>
        <translation>%@ La reversión también ha fallado: %@</translation>
    </message>
    <message>
        <source>%@ Rollback failed: %@</source>
        <translation>%@ La reversión ha fallado: %@</translation>
    </message>
    <message>
        <source>%@ also holds %@</source>
        <translation>%@ también contiene %@</translation>
    </message>
    <message>
        <source>%@ has no %@</source>
        <translation>%@ no contiene %@</translation>
    </message>
    <message>
        <source>%@ is not a JSON object.</source>
        <translation>%@ no es un objeto JSON.</translation>
    </message>
    <message>
        <source>%@ is not a folder of yours</source>
        <translation>%@ no es una carpeta tuya</translation>
    </message>
    <message>
        <source>%@ is not a folder of yours alone</source>
        <translation>%@ no es una carpeta exclusivamente tuya</translation>
    </message>
    <message>
        <source>%@ is not a plain file or folder</source>
        <translation>%@ no es un archivo normal ni una carpeta</translation>
    </message>
    <message>
        <source>%@ is not connected to Quillarbor. Start the connection from Quillarbor&apos;s agent settings.</source>
        <translation>%@ no está conectado a Quillarbor. Inicia la conexión desde los ajustes de agentes de Quillarbor.</translation>
    </message>
    <message>
        <source>%@ is not inside a release folder</source>
        <translation>%@ no está dentro de una carpeta de versión de Quillarbor</translation>
    </message>
    <message>
        <source>%@ is not part of the release</source>
        <translation>%@ no forma parte de esta versión de Quillarbor</translation>
    </message>
    <message>
        <source>%@ is not valid JSON: %@</source>
        <translation>%@ no es un JSON válido: %@</translation>
    </message>
    <message>
        <source>%@ is not valid JSON: the top level is neither an object nor an array.</source>
        <translation>%@ no es un JSON válido: el nivel superior no es ni un objeto ni una matriz.</translation>
    </message>
    <message>
        <source>%@ is not valid TOML: %@ (line %@, column %@).</source>
        <translation>%@ no es un TOML válido: %@ (línea %@, columna %@).</translation>
    </message>
    <message>
        <source>%@ is not yours alone</source>
        <translation>%@ no es exclusivamente tuyo</translation>
    </message>
    <message>
        <source>%@ is required.</source>
        <translation>Se requiere %@.</translation>
    </message>
    <message>
        <source>%@ options</source>
        <translation>Opciones de %@</translation>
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
            <numerusform>%lld archivo</numerusform>
            <numerusform>%lld archivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld items</source>
        <translation>
            <numerusform>%lld elemento</numerusform>
            <numerusform>%lld elementos</numerusform>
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
            <numerusform>%lld seleccionado</numerusform>
            <numerusform>%lld seleccionados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld times</source>
        <translation>
            <numerusform>%lld vez</numerusform>
            <numerusform>%lld veces</numerusform>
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
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>1 GiB</source>
        <translation>1 GiB</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 día</translation>
    </message>
    <message>
        <source>10 GiB</source>
        <translation>10 GiB</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>30 days</source>
        <translation>30 días</translation>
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
        <translation>7 días</translation>
    </message>
    <message>
        <source>90 days</source>
        <translation>90 días</translation>
    </message>
    <message>
        <source>A built-in preset cannot be deleted.</source>
        <translation>No se puede eliminar un preajuste integrado.</translation>
    </message>
    <message>
        <source>A collapsed Recent Screenshots bar leaves the corner after a few idle seconds, so it never covers other apps&apos; buttons. Point at the edge handle to open it, or drag the handle along either screen edge.</source>
        <translation>La barra de capturas recientes contraída deja la esquina tras unos segundos de inactividad, para no tapar nunca los botones de otras aplicaciones. Señala el tirador del borde para abrirla o arrástralo por cualquiera de los bordes de la pantalla.</translation>
    </message>
    <message>
        <source>A credential could not be created. Try again.</source>
        <translation>No se pudo crear una credencial. Vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>A new version of Quillarbor is available!</source>
        <translation>¡Hay una nueva versión de Quillarbor disponible!</translation>
    </message>
    <message>
        <source>A private, native clipboard library that keeps the original source within reach.</source>
        <translation>Una biblioteca del portapapeles privada y nativa que mantiene el origen a tu alcance.</translation>
    </message>
    <message>
        <source>API Base URL</source>
        <translation>URL base de la API</translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>Clave de API</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Accent Color</source>
        <translation>Color de acento</translation>
    </message>
    <message>
        <source>Access Key ID</source>
        <translation>ID de clave de acceso</translation>
    </message>
    <message>
        <source>Accessibility Permission</source>
        <translation>Permiso de accesibilidad</translation>
    </message>
    <message>
        <source>Account ID</source>
        <translation>ID de cuenta</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Acciones</translation>
    </message>
    <message>
        <source>Active non-favorite history, with shared files counted once.</source>
        <translation>Historial activo de no favoritos; los archivos compartidos se cuentan una sola vez.</translation>
    </message>
    <message>
        <source>Active tool</source>
        <translation>Herramienta activa</translation>
    </message>
    <message>
        <source>Actual Pixels</source>
        <translation>Píxeles reales</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Tamaño real</translation>
    </message>
    <message>
        <source>Add Another Agent</source>
        <translation>Añadir otro agente</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>Añadir aplicación</translation>
    </message>
    <message>
        <source>Add Connection</source>
        <translation>Añadir conexión</translation>
    </message>
    <message>
        <source>Add Image Host…</source>
        <translation>Añadir servicio de imágenes…</translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation>Añadir imágenes</translation>
    </message>
    <message>
        <source>Add Image…</source>
        <translation>Añadir imagen…</translation>
    </message>
    <message>
        <source>Add Selected to Favorites</source>
        <translation>Añadir selección a favoritos</translation>
    </message>
    <message>
        <source>Add an application to keep its clipboard changes out of history.</source>
        <translation>Añade una aplicación para que sus cambios en el portapapeles no lleguen al historial.</translation>
    </message>
    <message>
        <source>Add another application</source>
        <translation>Añadir otra aplicación</translation>
    </message>
    <message>
        <source>Add or remove selected items from Favorites.</source>
        <translation>Añade o quita los elementos seleccionados de favoritos.</translation>
    </message>
    <message>
        <source>Add source metadata to image attachments</source>
        <translation>Añadir metadatos de origen a las imágenes adjuntas</translation>
    </message>
    <message>
        <source>Add this configuration to your local MCP client.</source>
        <translation>Añade esta configuración a tu cliente MCP local.</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Añadir a favoritos</translation>
    </message>
    <message>
        <source>Add to canvas</source>
        <translation>Añadir al lienzo</translation>
    </message>
    <message>
        <source>Advanced Connection Guide</source>
        <translation>Guía de conexión avanzada</translation>
    </message>
    <message>
        <source>After Capture</source>
        <translation>Después de capturar</translation>
    </message>
    <message>
        <source>After Collapsing</source>
        <translation>Al contraerse</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Agent Connections</source>
        <translation>Conexiones de agentes</translation>
    </message>
    <message>
        <source>Agent configuration failed: %@</source>
        <translation>La configuración del agente ha fallado: %@</translation>
    </message>
    <message>
        <source>Agent identity is required.</source>
        <translation>Se requiere la identidad del agente.</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>Agentes</translation>
    </message>
    <message>
        <source>Agents: %@ (the default), %@, %@, or %@.</source>
        <translation>Agentes: %@ (el predeterminado), %@, %@ o %@.</translation>
    </message>
    <message>
        <source>Align &amp; Distribute</source>
        <translation>Alinear y distribuir</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alineación</translation>
    </message>
    <message>
        <source>All Applications</source>
        <translation>Todas las aplicaciones</translation>
    </message>
    <message>
        <source>All Items</source>
        <translation>Todos los elementos</translation>
    </message>
    <message>
        <source>All Workspaces</source>
        <translation>Todas las áreas de trabajo</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>Allow %@ to connect?</source>
        <translation>¿Permitir que %@ se conecte?</translation>
    </message>
    <message>
        <source>Allow Accessibility, then click Start. You can also turn off Auto Scroll and scroll manually.</source>
        <translation>Permite la accesibilidad y pulsa Iniciar. También puedes desactivar el desplazamiento automático y desplazarte manualmente.</translation>
    </message>
    <message>
        <source>Allow Connection</source>
        <translation>Permitir conexión</translation>
    </message>
    <message>
        <source>Allow History Access</source>
        <translation>Permitir acceso al historial</translation>
    </message>
    <message>
        <source>Allow Quillarbor to launch when you sign in to this computer.</source>
        <translation>Permite que Quillarbor se abra al iniciar sesión en este equipo.</translation>
    </message>
    <message>
        <source>Allow Screen Recording in System Settings to take screenshots.</source>
        <translation>Permite la grabación de pantalla en la configuración del sistema para hacer capturas de pantalla.</translation>
    </message>
    <message>
        <source>Allow access only to exact images shared by an attachment or original reference.</source>
        <translation>Permitir acceso solo a las imágenes exactas compartidas mediante un adjunto o una referencia al original.</translation>
    </message>
    <message>
        <source>Allow access to complete clipboard history?</source>
        <translation>¿Permitir el acceso a todo el historial del portapapeles?</translation>
    </message>
    <message>
        <source>Allow the agent to search clipboard text, metadata, and file paths.</source>
        <translation>Permite que el agente busque en el texto del portapapeles, los metadatos y las rutas de archivos.</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Amber Glow</source>
        <translation>Resplandor ámbar</translation>
    </message>
    <message>
        <source>An X11 display</source>
        <translation>Una pantalla X11</translation>
    </message>
    <message>
        <source>An autostart entry for Quillarbor</source>
        <translation>Una entrada de inicio automático para Quillarbor</translation>
    </message>
    <message>
        <source>An unmanaged Cursor rule named quillarbor-origin-link.mdc already exists.</source>
        <translation>Ya existe una regla de Cursor no gestionada llamada quillarbor-origin-link.mdc.</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists in Claude Code.</source>
        <translation>Ya existe un servidor MCP no gestionado llamado quillarbor en Claude Code.</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists in Cursor.</source>
        <translation>Ya existe un servidor MCP no gestionado llamado quillarbor en Cursor.</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists.</source>
        <translation>Ya existe un servidor MCP no gestionado llamado quillarbor.</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>Animate tray icon when a copy is saved</source>
        <translation>Animar el icono de la bandeja al guardar una copia</translation>
    </message>
    <message>
        <source>Annotation color</source>
        <translation>Color de la anotación</translation>
    </message>
    <message>
        <source>Any local MCP client can use a custom connection. Exported settings do not prove that a client is connected.</source>
        <translation>Cualquier cliente MCP local puede usar una conexión personalizada. Exportar la configuración no garantiza que un cliente esté conectado.</translation>
    </message>
    <message>
        <source>App Store</source>
        <translation>App Store</translation>
    </message>
    <message>
        <source>App language</source>
        <translation>Idioma de la aplicación</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>Application Could Not Be Excluded</source>
        <translation>No se pudo excluir la aplicación</translation>
    </message>
    <message>
        <source>Apply After Capture</source>
        <translation>Aplicar después de capturar</translation>
    </message>
    <message>
        <source>Apply Redactions</source>
        <translation>Aplicar ocultaciones</translation>
    </message>
    <message>
        <source>Apricot</source>
        <translation>Albaricoque</translation>
    </message>
    <message>
        <source>Area Selection</source>
        <translation>Selección de área</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>Organizar</translation>
    </message>
    <message>
        <source>Arrange Images</source>
        <translation>Organizar imágenes</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Flecha</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Relación de aspecto</translation>
    </message>
    <message>
        <source>Attach a private source marker when supported by the destination app.</source>
        <translation>Adjunta un marcador de origen privado cuando la aplicación de destino lo admite.</translation>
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
        <translation>Desplazamiento automático</translation>
    </message>
    <message>
        <source>Auto-hide Previews</source>
        <translation>Ocultar vistas previas automáticamente</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Automatic Scrolling</source>
        <translation>Desplazamiento automático</translation>
    </message>
    <message>
        <source>Automatic scrolling paused. Click Start to continue.</source>
        <translation>Desplazamiento automático en pausa. Pulsa Iniciar para continuar.</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Buscar actualizaciones automáticamente</translation>
    </message>
    <message>
        <source>Automatically download and install updates</source>
        <translation>Descargar e instalar actualizaciones automáticamente</translation>
    </message>
    <message>
        <source>Automatically ignore clipboard changes from recognized password managers.</source>
        <translation>Ignora automáticamente los cambios en el portapapeles de los gestores de contraseñas reconocidos.</translation>
    </message>
    <message>
        <source>Automatically preview large images</source>
        <translation>Mostrar automáticamente la vista previa de imágenes grandes</translation>
    </message>
    <message>
        <source>Awaiting Approval</source>
        <translation>Esperando aprobación</translation>
    </message>
    <message>
        <source>Back to Quillarbor</source>
        <translation>Volver a Quillarbor</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>Background Corners</source>
        <translation>Esquinas del fondo</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Retroceso</translation>
    </message>
    <message>
        <source>Balance Spacing</source>
        <translation>Equilibrar márgenes</translation>
    </message>
    <message>
        <source>Balancing content…</source>
        <translation>Equilibrando el contenido…</translation>
    </message>
    <message>
        <source>Base Color</source>
        <translation>Color base</translation>
    </message>
    <message>
        <source>Berry</source>
        <translation>Frutos del bosque</translation>
    </message>
    <message>
        <source>Bit-exact representation</source>
        <translation>Representación idéntica bit a bit</translation>
    </message>
    <message>
        <source>Blueprint</source>
        <translation>Plano</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Desenfocar</translation>
    </message>
    <message>
        <source>Blur Strength</source>
        <translation>Intensidad del desenfoque</translation>
    </message>
    <message>
        <source>Blush</source>
        <translation>Rubor</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Borde</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation>Abajo a la izquierda</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation>Abajo a la derecha</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>Bring Forward</source>
        <translation>Traer adelante</translation>
    </message>
    <message>
        <source>Bucket</source>
        <translation>Bucket</translation>
    </message>
    <message>
        <source>By default, screenshots show a preview, save to history and copy to the clipboard.</source>
        <translation>De forma predeterminada, las capturas de pantalla muestran una vista previa, se guardan en el historial y se copian al portapapeles.</translation>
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
        <translation>Cancelar subida</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Lienzo</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Captura</translation>
    </message>
    <message>
        <source>Capture Active Window</source>
        <translation>Capturar ventana activa</translation>
    </message>
    <message>
        <source>Capture All Displays</source>
        <translation>Capturar todas las pantallas</translation>
    </message>
    <message>
        <source>Capture Area…</source>
        <translation>Capturar área…</translation>
    </message>
    <message>
        <source>Capture Delay</source>
        <translation>Retardo de captura</translation>
    </message>
    <message>
        <source>Capture Previous Area</source>
        <translation>Capturar área anterior</translation>
    </message>
    <message>
        <source>Capture Screen…</source>
        <translation>Capturar pantalla…</translation>
    </message>
    <message>
        <source>Capture Window…</source>
        <translation>Capturar ventana…</translation>
    </message>
    <message>
        <source>Capture and edit images from any application.</source>
        <translation>Captura y edita imágenes de cualquier aplicación.</translation>
    </message>
    <message numerus="yes">
        <source>Capture in %lld…</source>
        <translation>
            <numerusform>Captura en %lld…</numerusform>
            <numerusform>Captura en %lld…</numerusform>
        </translation>
    </message>
    <message>
        <source>Capture was interrupted. Please try again.</source>
        <translation>Se interrumpió la captura. Vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>Captured. Continue scrolling or finish.</source>
        <translation>Capturado. Sigue desplazándote o termina.</translation>
    </message>
    <message>
        <source>Card Context Menu</source>
        <translation>Menú contextual de la tarjeta</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Categorías</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Changes apply immediately throughout Quillarbor.</source>
        <translation>Los cambios se aplican de inmediato en todo Quillarbor.</translation>
    </message>
    <message>
        <source>Changes apply to the selected annotations.</source>
        <translation>Los cambios se aplican a las anotaciones seleccionadas.</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>Grafito</translation>
    </message>
    <message>
        <source>Check daily and let you choose when to install a new version.</source>
        <translation>Busca a diario y te deja elegir cuándo instalar una nueva versión.</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Check the app, MCP service, and the client&apos;s actual connection.</source>
        <translation>Comprueba la aplicación, el servicio MCP y la conexión real del cliente.</translation>
    </message>
    <message>
        <source>Check the endpoint, bucket, region and public image URL. HTTPS is required.</source>
        <translation>Comprueba el endpoint, el bucket, la región y la URL pública de las imágenes. Se requiere HTTPS.</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Buscando actualizaciones…</translation>
    </message>
    <message>
        <source>Checking image link…</source>
        <translation>Comprobando el enlace de la imagen…</translation>
    </message>
    <message>
        <source>Choose Workspace</source>
        <translation>Elegir espacio de trabajo</translation>
    </message>
    <message>
        <source>Choose an application installed on this computer.</source>
        <translation>Elige una aplicación instalada en este equipo.</translation>
    </message>
    <message>
        <source>Choose the agent workspace</source>
        <translation>Elige el espacio de trabajo del agente</translation>
    </message>
    <message>
        <source>Choose the frame and fill around the image.</source>
        <translation>Elige el marco y el relleno alrededor de la imagen.</translation>
    </message>
    <message>
        <source>Choose your client, not your model.</source>
        <translation>Elige tu cliente, no tu modelo.</translation>
    </message>
    <message>
        <source>Citrus</source>
        <translation>Cítricos</translation>
    </message>
    <message>
        <source>Classic Arrow</source>
        <translation>Flecha clásica</translation>
    </message>
    <message>
        <source>Clay</source>
        <translation>Arcilla</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Clear Local Upload History?</source>
        <translation>¿Borrar el historial local de subidas?</translation>
    </message>
    <message>
        <source>Clear Local Upload History…</source>
        <translation>Borrar historial local de subidas…</translation>
    </message>
    <message>
        <source>Clear Non-Favorites</source>
        <translation>Borrar no favoritos</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Anular selección</translation>
    </message>
    <message>
        <source>Clear non-favorites</source>
        <translation>Borrar no favoritos</translation>
    </message>
    <message>
        <source>Clearing local history does not delete images from the host. Manage remote images on the host&apos;s website.</source>
        <translation>Borrar el historial local no elimina las imágenes del servicio. Gestiona las imágenes remotas en el sitio web del servicio.</translation>
    </message>
    <message>
        <source>Click Start to capture automatically.</source>
        <translation>Pulsa Iniciar para capturar automáticamente.</translation>
    </message>
    <message>
        <source>Click a preview, then press Space to view it larger. Drag to other apps or swipe toward the screen edge to dismiss.</source>
        <translation>Pulsa en una vista previa y luego pulsa Espacio para verla más grande. Arrástrala a otras aplicaciones o deslízala hacia el borde de la pantalla para descartarla.</translation>
    </message>
    <message>
        <source>Click a text block or drag over text · Esc cancels</source>
        <translation>Pulsa en un bloque de texto o arrastra sobre el texto · Esc cancela</translation>
    </message>
    <message>
        <source>Click to add text</source>
        <translation>Pulsa para añadir texto</translation>
    </message>
    <message>
        <source>Click to recognize this text</source>
        <translation>Pulsa para reconocer este texto</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Client credential is invalid.</source>
        <translation>La credencial del cliente no es válida.</translation>
    </message>
    <message>
        <source>Client credential is malformed.</source>
        <translation>La credencial del cliente está mal formada.</translation>
    </message>
    <message>
        <source>Client identity does not match the managed registration.</source>
        <translation>La identidad del cliente no coincide con el registro gestionado.</translation>
    </message>
    <message>
        <source>Clipboard History Is Empty</source>
        <translation>El historial del portapapeles está vacío</translation>
    </message>
    <message>
        <source>Clipboard active</source>
        <translation>Portapapeles activo</translation>
    </message>
    <message>
        <source>Clipboard paused</source>
        <translation>Portapapeles en pausa</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close All Previews</source>
        <translation>Cerrar todas las vistas previas</translation>
    </message>
    <message>
        <source>Close Pinned Images</source>
        <translation>Cerrar imágenes fijadas</translation>
    </message>
    <message>
        <source>Close background</source>
        <translation>Cerrar fondo</translation>
    </message>
    <message>
        <source>Close pinned image</source>
        <translation>Cerrar imagen fijada</translation>
    </message>
    <message>
        <source>Close preview</source>
        <translation>Cerrar vista previa</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Nube</translation>
    </message>
    <message>
        <source>Cloud Glow</source>
        <translation>Resplandor de nubes</translation>
    </message>
    <message>
        <source>Collapse Recent Screenshots</source>
        <translation>Contraer capturas recientes</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation>Contraído</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>Colecciones</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Combine Ctrl, Alt, or Super with another key, or use a function key such as F3.</source>
        <translation>Combina Ctrl, Alt o Super con otra tecla, o usa una tecla de función como F3.</translation>
    </message>
    <message>
        <source>Combine Images…</source>
        <translation>Combinar imágenes…</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Comandos:</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Habituales</translation>
    </message>
    <message>
        <source>Confetti</source>
        <translation>Confeti</translation>
    </message>
    <message>
        <source>Configuration copied</source>
        <translation>Configuración copiada</translation>
    </message>
    <message>
        <source>Configuration copied. Add it to your MCP client to complete setup.</source>
        <translation>Configuración copiada. Añádela a tu cliente MCP para completar la configuración.</translation>
    </message>
    <message>
        <source>Configured</source>
        <translation>Configurado</translation>
    </message>
    <message>
        <source>Connect your first local agent with a preset or standard MCP.</source>
        <translation>Conecta tu primer agente local con un preajuste o con MCP estándar.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Connected. Original references are ready, and permission changes apply on the next tool call.</source>
        <translation>Conectado. Las referencias a originales están listas y los cambios de permisos se aplican en la próxima llamada a una herramienta.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Conectando…</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Conexión</translation>
    </message>
    <message>
        <source>Connection Method</source>
        <translation>Método de conexión</translation>
    </message>
    <message>
        <source>Connection name</source>
        <translation>Nombre de la conexión</translation>
    </message>
    <message>
        <source>Connection updated. Reload the Quillarbor MCP server in your client if needed.</source>
        <translation>Conexión actualizada. Si es necesario, recarga el servidor MCP de Quillarbor en tu cliente.</translation>
    </message>
    <message>
        <source>Connects, checks and removes the Quillarbor integration of an agent client.</source>
        <translation>Conecta, comprueba y quita la integración de Quillarbor de un cliente de agente.</translation>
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
            <numerusform>%lld elemento copiado</numerusform>
            <numerusform>%lld elementos copiados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copied %lld items as plain text</source>
        <translation>
            <numerusform>%lld elemento copiado como texto sin formato</numerusform>
            <numerusform>%lld elementos copiados como texto sin formato</numerusform>
        </translation>
    </message>
    <message>
        <source>Copied as plain text</source>
        <translation>Copiado como texto sin formato</translation>
    </message>
    <message>
        <source>Copied to workspace</source>
        <translation>Copiado al espacio de trabajo</translation>
    </message>
    <message>
        <source>Copied. Allow Accessibility, then use Ctrl+V.</source>
        <translation>Copiado. Permite la accesibilidad y luego usa Ctrl+V.</translation>
    </message>
    <message>
        <source>Copied. Focus the destination and press Ctrl+V to paste.</source>
        <translation>Copiado. Pon el foco en el destino y pulsa Ctrl+V para pegar.</translation>
    </message>
    <message>
        <source>Copied. Press Ctrl+V to paste.</source>
        <translation>Copiado. Pulsa Ctrl+V para pegar.</translation>
    </message>
    <message>
        <source>Copies are not being recorded</source>
        <translation>Las copias no se están registrando</translation>
    </message>
    <message>
        <source>Copies from applications added here are ignored.</source>
        <translation>Se ignora lo que se copie desde las aplicaciones añadidas aquí.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy Automatically</source>
        <translation>Copiar automáticamente</translation>
    </message>
    <message>
        <source>Copy Configuration</source>
        <translation>Copiar configuración</translation>
    </message>
    <message>
        <source>Copy Current Image Reference</source>
        <translation>Copiar referencia a la imagen actual</translation>
    </message>
    <message>
        <source>Copy Feedback</source>
        <translation>Aviso al copiar</translation>
    </message>
    <message>
        <source>Copy Image</source>
        <translation>Copiar imagen</translation>
    </message>
    <message>
        <source>Copy Image File</source>
        <translation>Copiar archivo de imagen</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>Copiar enlace</translation>
    </message>
    <message>
        <source>Copy Original</source>
        <translation>Copiar original</translation>
    </message>
    <message>
        <source>Copy Original Image Reference</source>
        <translation>Copiar referencia a la imagen original</translation>
    </message>
    <message>
        <source>Copy Original Path</source>
        <translation>Copiar ruta original</translation>
    </message>
    <message>
        <source>Copy Selected</source>
        <translation>Copiar selección</translation>
    </message>
    <message>
        <source>Copy Setup Prompt</source>
        <translation>Copiar prompt de configuración</translation>
    </message>
    <message>
        <source>Copy Text</source>
        <translation>Copiar texto</translation>
    </message>
    <message>
        <source>Copy Translation</source>
        <translation>Copiar traducción</translation>
    </message>
    <message>
        <source>Copy Translation Automatically</source>
        <translation>Copiar traducción automáticamente</translation>
    </message>
    <message>
        <source>Copy Without Pasting</source>
        <translation>Copiar sin pegar</translation>
    </message>
    <message>
        <source>Copy a setup prompt for a supported installer. Existing configuration is preserved and Quillarbor asks for local approval before connecting.</source>
        <translation>Copia un prompt de configuración para un instalador compatible. Se conserva la configuración existente y Quillarbor pide aprobación local antes de conectarse.</translation>
    </message>
    <message>
        <source>Copy as Plain Text</source>
        <translation>Copiar como texto sin formato</translation>
    </message>
    <message>
        <source>Copy matched images into the current workspace</source>
        <translation>Copiar las imágenes coincidentes en el espacio de trabajo actual</translation>
    </message>
    <message>
        <source>Copy selected items</source>
        <translation>Copiar los elementos seleccionados</translation>
    </message>
    <message>
        <source>Copy selected items without pasting them.</source>
        <translation>Copia los elementos seleccionados sin pegarlos.</translation>
    </message>
    <message>
        <source>Copy something in another app and it will appear here.</source>
        <translation>Copia algo en otra aplicación y aparecerá aquí.</translation>
    </message>
    <message>
        <source>Copy to Workspace</source>
        <translation>Copiar al espacio de trabajo</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>Esquinas</translation>
    </message>
    <message>
        <source>Could not copy recognized text. Try again.</source>
        <translation>No se pudo copiar el texto reconocido. Vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>Could not create the backup %@</source>
        <translation>No se pudo crear la copia de seguridad %@</translation>
    </message>
    <message>
        <source>Could not find the running program: %@</source>
        <translation>No se encontró el programa en ejecución: %@</translation>
    </message>
    <message>
        <source>Could not read %@</source>
        <translation>No se pudo leer %@</translation>
    </message>
    <message>
        <source>Could not read the prompt event.</source>
        <translation>No se pudo leer el evento del prompt.</translation>
    </message>
    <message>
        <source>Could not remove %@</source>
        <translation>No se pudo quitar %@</translation>
    </message>
    <message>
        <source>Could not remove %@: %@</source>
        <translation>No se pudo eliminar %@: %@</translation>
    </message>
    <message>
        <source>Could not remove the Cursor rule</source>
        <translation>No se pudo quitar la regla de Cursor</translation>
    </message>
    <message>
        <source>Could not restore the permissions of %@</source>
        <translation>No se pudieron restaurar los permisos de %@</translation>
    </message>
    <message>
        <source>Could not restrict permissions for %@.</source>
        <translation>No se pudieron restringir los permisos de %@.</translation>
    </message>
    <message>
        <source>Could not save the API key to the keyring.</source>
        <translation>No se pudo guardar la clave de API en el depósito de claves.</translation>
    </message>
    <message>
        <source>Could not secure %@</source>
        <translation>No se pudo proteger %@</translation>
    </message>
    <message>
        <source>Could not secure %@.</source>
        <translation>No se pudo proteger %@.</translation>
    </message>
    <message>
        <source>Could not secure the local credential file.</source>
        <translation>No se pudo proteger el archivo de credencial local.</translation>
    </message>
    <message>
        <source>Could not secure the managed Cursor rule.</source>
        <translation>No se pudo proteger la regla de Cursor gestionada.</translation>
    </message>
    <message>
        <source>Could not write the backup %@</source>
        <translation>No se pudo escribir la copia de seguridad %@</translation>
    </message>
    <message>
        <source>Counted toward limit</source>
        <translation>Cuenta para el límite</translation>
    </message>
    <message>
        <source>Create &amp; Copy Configuration</source>
        <translation>Crear y copiar configuración</translation>
    </message>
    <message>
        <source>Create Independent Copy</source>
        <translation>Crear copia independiente</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Creado</translation>
    </message>
    <message>
        <source>Creates a private local connection and copies a standard MCP configuration. Add it to any compatible local client. This does not modify the client&apos;s files.</source>
        <translation>Crea una conexión local privada y copia una configuración MCP estándar. Añádela a cualquier cliente local compatible. Esto no modifica los archivos del cliente.</translation>
    </message>
    <message>
        <source>Credentials are stored in this computer&apos;s keyring.</source>
        <translation>Las credenciales se guardan en el depósito de claves de este equipo.</translation>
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
        <translation>Ctrl + arrastrar</translation>
    </message>
    <message>
        <source>Ctrl+scroll to zoom. Scroll to pan.</source>
        <translation>Ctrl + rueda para ampliar. Rueda para desplazar.</translation>
    </message>
    <message>
        <source>Curved Arrow</source>
        <translation>Flecha curva</translation>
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
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>Dark &amp; Neutral</source>
        <translation>Oscuros y neutros</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Delete Immediately</source>
        <translation>Eliminar inmediatamente</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>Eliminar permanentemente</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Eliminar selección</translation>
    </message>
    <message>
        <source>Delete Selection</source>
        <translation>Eliminar selección</translation>
    </message>
    <message>
        <source>Deleted items remain recoverable until this period ends.</source>
        <translation>Los elementos eliminados se pueden recuperar hasta que termine este periodo.</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>Denegado</translation>
    </message>
    <message>
        <source>Deny</source>
        <translation>Denegar</translation>
    </message>
    <message>
        <source>Designed for Linux</source>
        <translation>Diseñado para Linux</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensiones</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Disconnect this agent?</source>
        <translation>¿Desconectar este agente?</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <source>Display the originating app icon and name beside each item.</source>
        <translation>Muestra el icono y el nombre de la aplicación de origen junto a cada elemento.</translation>
    </message>
    <message>
        <source>Dock to Screen Edge</source>
        <translation>Acoplar al borde de la pantalla</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Doubao Input Method</source>
        <translation>Método de entrada Doubao</translation>
    </message>
    <message>
        <source>Double Arrow</source>
        <translation>Flecha doble</translation>
    </message>
    <message>
        <source>Double Tap (Default)</source>
        <translation>Doble toque (predeterminado)</translation>
    </message>
    <message>
        <source>Double-click</source>
        <translation>Doble clic</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Download verified updates in advance and install them when you quit the app.</source>
        <translation>Descarga con antelación las actualizaciones verificadas y las instala al salir de la aplicación.</translation>
    </message>
    <message>
        <source>Downloading Quillarbor %1…</source>
        <translation>Descargando Quillarbor %1…</translation>
    </message>
    <message>
        <source>Drag Image</source>
        <translation>Arrastrar imagen</translation>
    </message>
    <message>
        <source>Drag along the screen edge to move it.</source>
        <translation>Arrástralo por el borde de la pantalla para moverlo.</translation>
    </message>
    <message>
        <source>Drag image to another app</source>
        <translation>Arrastra la imagen a otra aplicación</translation>
    </message>
    <message>
        <source>Drag inward to use · Double-click to edit · Drag toward the edge to dismiss</source>
        <translation>Arrastra hacia dentro para usar · Doble clic para editar · Arrastra hacia el borde para descartar</translation>
    </message>
    <message>
        <source>Drag over text to recognize · Esc cancels</source>
        <translation>Arrastra sobre el texto para reconocerlo · Esc cancela</translation>
    </message>
    <message>
        <source>Drag the edited image to another app · Or Ctrl-drag on the canvas</source>
        <translation>Arrastra la imagen editada a otra aplicación · O arrastra con Ctrl en el lienzo</translation>
    </message>
    <message>
        <source>Drag to annotate. With Text selected, click to add text. Double-click an annotation or press Return to edit it.</source>
        <translation>Arrastra para anotar. Con Texto seleccionado, pulsa para añadir texto. Haz doble clic en una anotación o pulsa Enter para editarla.</translation>
    </message>
    <message>
        <source>Draws a thin edge around shadowless window captures, so rounded corners stay visible when a chat app fills transparent areas.</source>
        <translation>Dibuja un borde fino alrededor de las capturas de ventanas sin sombra, para que las esquinas redondeadas sigan visibles cuando una aplicación de chat rellena las zonas transparentes.</translation>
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
        <translation>Duplicar selección</translation>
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
        <translation>Editar anotación</translation>
    </message>
    <message>
        <source>Edit Image…</source>
        <translation>Editar imagen…</translation>
    </message>
    <message>
        <source>Edit Recent Image…</source>
        <translation>Editar imagen reciente…</translation>
    </message>
    <message>
        <source>Edit images from any screenshot app, files, or clipboard history. Originals remain available; copying and exporting use the current edited image.</source>
        <translation>Edita imágenes de cualquier aplicación de capturas, de archivos o del historial del portapapeles. Los originales siguen disponibles; al copiar y exportar se usa la imagen editada actual.</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Edición</translation>
    </message>
    <message>
        <source>Effect Strength</source>
        <translation>Intensidad del efecto</translation>
    </message>
    <message>
        <source>Electric</source>
        <translation>Eléctrico</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Elipse</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Empty Recently Deleted</source>
        <translation>Vaciar Eliminado recientemente</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>End Color</source>
        <translation>Color final</translation>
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
        <translation>Introduce un nombre de conexión de 1 a 80 caracteres.</translation>
    </message>
    <message>
        <source>Enter a valid API key or access key and secret.</source>
        <translation>Introduce una clave de API válida o una clave de acceso y su secreto.</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Estimated Size</source>
        <translation>Tamaño estimado</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Exclude an Application</source>
        <translation>Excluir una aplicación</translation>
    </message>
    <message>
        <source>Exclude common password managers</source>
        <translation>Excluir los gestores de contraseñas habituales</translation>
    </message>
    <message>
        <source>Excluded Applications</source>
        <translation>Aplicaciones excluidas</translation>
    </message>
    <message>
        <source>Expand Recent Screenshots</source>
        <translation>Expandir capturas recientes</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>Expandido</translation>
    </message>
    <message>
        <source>Expected %@, %@, %@, %@, or %@.</source>
        <translation>Se esperaba %@, %@, %@, %@ o %@.</translation>
    </message>
    <message>
        <source>Export Image</source>
        <translation>Exportar imagen</translation>
    </message>
    <message>
        <source>Export Presets</source>
        <translation>Exportar preajustes</translation>
    </message>
    <message>
        <source>Export Presets…</source>
        <translation>Exportar preajustes…</translation>
    </message>
    <message>
        <source>Export cancelled</source>
        <translation>Exportación cancelada</translation>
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
        <translation>Los favoritos se conservan hasta que los eliminas.</translation>
    </message>
    <message>
        <source>Favorites do not count toward this limit.</source>
        <translation>Los favoritos no cuentan para este límite.</translation>
    </message>
    <message>
        <source>Favorites storage</source>
        <translation>Almacenamiento de favoritos</translation>
    </message>
    <message>
        <source>Fern</source>
        <translation>Helecho</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Filled</source>
        <translation>Relleno</translation>
    </message>
    <message>
        <source>Filter by source application</source>
        <translation>Filtrar por aplicación de origen</translation>
    </message>
    <message>
        <source>Find Sensitive Text</source>
        <translation>Buscar texto confidencial</translation>
    </message>
    <message>
        <source>Finding sensitive text…</source>
        <translation>Buscando texto confidencial…</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminar</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>Ajustar imagen</translation>
    </message>
    <message>
        <source>Fit more clipboard items in the library.</source>
        <translation>Muestra más elementos del portapapeles en la biblioteca.</translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation>Ajustar a la ventana</translation>
    </message>
    <message>
        <source>Fixed Pixel Size</source>
        <translation>Tamaño fijo en píxeles</translation>
    </message>
    <message>
        <source>Flip Horizontally</source>
        <translation>Voltear horizontalmente</translation>
    </message>
    <message>
        <source>Flip Vertically</source>
        <translation>Voltear verticalmente</translation>
    </message>
    <message>
        <source>Follow Text Lines</source>
        <translation>Seguir las líneas de texto</translation>
    </message>
    <message>
        <source>For example, My Research Agent</source>
        <translation>Por ejemplo, Mi agente de investigación</translation>
    </message>
    <message>
        <source>Forest</source>
        <translation>Bosque</translation>
    </message>
    <message>
        <source>Forever</source>
        <translation>Siempre</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Formatted previews are off: the web engine cannot start its sandbox here.</source>
        <translation>Las vistas previas con formato están desactivadas: el motor web no puede iniciar su entorno aislado aquí.</translation>
    </message>
    <message>
        <source>Formatted previews are off: the web engine failed to start.</source>
        <translation>Las vistas previas con formato están desactivadas: el motor web no pudo iniciarse.</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Marco</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Libre</translation>
    </message>
    <message>
        <source>Freeze Screen During Selection</source>
        <translation>Congelar la pantalla durante la selección</translation>
    </message>
    <message>
        <source>From Screenshot</source>
        <translation>De la captura de pantalla</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Glacier</source>
        <translation>Glaciar</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Cristal</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Globales</translation>
    </message>
    <message>
        <source>Glow</source>
        <translation>Resplandor</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Degradado</translation>
    </message>
    <message>
        <source>Grant Access</source>
        <translation>Conceder acceso</translation>
    </message>
    <message>
        <source>Graph Paper</source>
        <translation>Papel cuadriculado</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Cuadrícula</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Agrupar</translation>
    </message>
    <message>
        <source>Half Size</source>
        <translation>Mitad de tamaño</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Hidden previews remain in Recent Screenshots. The last 10 seconds show a countdown; interacting restarts the timer.</source>
        <translation>Las vistas previas ocultas permanecen en Capturas recientes. Los últimos 10 segundos muestran una cuenta atrás; al interactuar se reinicia el temporizador.</translation>
    </message>
    <message>
        <source>Hide Desktop Icons in Captures</source>
        <translation>Ocultar iconos del escritorio en las capturas</translation>
    </message>
    <message>
        <source>Hide Inspector</source>
        <translation>Ocultar inspector</translation>
    </message>
    <message>
        <source>Hide Original</source>
        <translation>Ocultar original</translation>
    </message>
    <message>
        <source>Hide Quillarbor Windows in Screenshots</source>
        <translation>Ocultar las ventanas de Quillarbor en las capturas de pantalla</translation>
    </message>
    <message>
        <source>Hide Until Needed</source>
        <translation>Ocultar hasta que se necesite</translation>
    </message>
    <message>
        <source>Highlighter</source>
        <translation>Resaltador</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>History &amp; Storage</source>
        <translation>Historial y almacenamiento</translation>
    </message>
    <message>
        <source>History database</source>
        <translation>Base de datos del historial</translation>
    </message>
    <message>
        <source>History tools can read saved clipboard text and file paths. You can turn this access off at any time.</source>
        <translation>Las herramientas del historial pueden leer el texto guardado del portapapeles y las rutas de archivos. Puedes desactivar este acceso en cualquier momento.</translation>
    </message>
    <message>
        <source>Hold Shift while capturing to skip.</source>
        <translation>Mantén pulsada la tecla Shift al capturar para no aplicarlo.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Horizontal Position</source>
        <translation>Posición horizontal</translation>
    </message>
    <message>
        <source>Hug</source>
        <translation>Ceñida</translation>
    </message>
    <message>
        <source>Ice</source>
        <translation>Hielo</translation>
    </message>
    <message>
        <source>Ignore clipboard changes until you unlock this computer.</source>
        <translation>Ignora los cambios en el portapapeles hasta que desbloquees este equipo.</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagen</translation>
    </message>
    <message numerus="yes">
        <source>Image %lld x %lld</source>
        <translation>
            <numerusform>Imagen de %lld x %lld</numerusform>
            <numerusform>Imagen de %lld x %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>Image Corners</source>
        <translation>Esquinas de la imagen</translation>
    </message>
    <message>
        <source>Image Editing</source>
        <translation>Edición de imágenes</translation>
    </message>
    <message>
        <source>Image Host</source>
        <translation>Servicio de imágenes</translation>
    </message>
    <message>
        <source>Image Hosting</source>
        <translation>Alojamiento de imágenes</translation>
    </message>
    <message>
        <source>Image Hosting Settings…</source>
        <translation>Configuración del alojamiento de imágenes…</translation>
    </message>
    <message>
        <source>Image Hosts</source>
        <translation>Servicios de imágenes</translation>
    </message>
    <message>
        <source>Image Preview</source>
        <translation>Vista previa de la imagen</translation>
    </message>
    <message>
        <source>Image Size</source>
        <translation>Tamaño de la imagen</translation>
    </message>
    <message>
        <source>Image canvas</source>
        <translation>Lienzo de la imagen</translation>
    </message>
    <message>
        <source>Image could not be loaded</source>
        <translation>No se pudo cargar la imagen</translation>
    </message>
    <message>
        <source>Image editing</source>
        <translation>Edición de imágenes</translation>
    </message>
    <message>
        <source>Image file copied</source>
        <translation>Archivo de imagen copiado</translation>
    </message>
    <message>
        <source>Image hosting credentials could not be accessed in the keyring.</source>
        <translation>No se pudo acceder a las credenciales del alojamiento de imágenes en el depósito de claves.</translation>
    </message>
    <message>
        <source>Image not shown: its address is not secure (http)</source>
        <translation>Imagen no mostrada: su dirección no es segura (http)</translation>
    </message>
    <message>
        <source>Image paste was interrupted. Please try again.</source>
        <translation>Se interrumpió el pegado de la imagen. Vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>Images and screenshot projects</source>
        <translation>Imágenes y proyectos de captura</translation>
    </message>
    <message>
        <source>Import Presets</source>
        <translation>Importar preajustes</translation>
    </message>
    <message>
        <source>Import Presets…</source>
        <translation>Importar preajustes…</translation>
    </message>
    <message>
        <source>Improve image matching in compatible Agent apps</source>
        <translation>Mejorar la identificación de imágenes en las aplicaciones de agentes compatibles</translation>
    </message>
    <message>
        <source>In a Wayland session, paste, capture and global shortcuts reach X11 applications only.</source>
        <translation>En una sesión Wayland, el pegado, la captura y los atajos globales solo llegan a las aplicaciones X11.</translation>
    </message>
    <message>
        <source>In the Quick Panel, right-click an image and choose Copy Original Image Reference. Paste it into this agent to read the original without enabling full history.</source>
        <translation>En el panel rápido, haz clic derecho en una imagen y elige Copiar referencia a la imagen original. Pégala en este agente para leer el original sin activar el historial completo.</translation>
    </message>
    <message>
        <source>Include Cursor</source>
        <translation>Incluir el cursor</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>Tinta</translation>
    </message>
    <message>
        <source>Inset</source>
        <translation>Margen interior</translation>
    </message>
    <message>
        <source>Inset Color</source>
        <translation>Color del margen interior</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>Inspector</translation>
    </message>
    <message>
        <source>Instagram Portrait</source>
        <translation>Instagram vertical</translation>
    </message>
    <message>
        <source>Instagram Square</source>
        <translation>Instagram cuadrado</translation>
    </message>
    <message>
        <source>Instagram Story</source>
        <translation>Historia de Instagram</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Instalar actualización</translation>
    </message>
    <message>
        <source>Install and Relaunch</source>
        <translation>Instalar y reiniciar</translation>
    </message>
    <message>
        <source>Install on Quit</source>
        <translation>Instalar al salir</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Interfaz</translation>
    </message>
    <message>
        <source>Invalid agent identifier.</source>
        <translation>Identificador de agente no válido.</translation>
    </message>
    <message>
        <source>Invalid arguments: %@</source>
        <translation>Argumentos no válidos: %@</translation>
    </message>
    <message>
        <source>Invalid pairing request: %@</source>
        <translation>Solicitud de emparejamiento no válida: %@</translation>
    </message>
    <message>
        <source>Items stored</source>
        <translation>Elementos guardados</translation>
    </message>
    <message>
        <source>JPEG doesn’t keep transparency. Transparent areas become white.</source>
        <translation>JPEG no conserva la transparencia. Las zonas transparentes se vuelven blancas.</translation>
    </message>
    <message>
        <source>Keep Original Format</source>
        <translation>Mantener el formato original</translation>
    </message>
    <message>
        <source>Keep clipboard history available as soon as you sign in.</source>
        <translation>Mantén el historial del portapapeles disponible en cuanto inicias sesión.</translation>
    </message>
    <message>
        <source>Keep in Corner</source>
        <translation>Mantener en la esquina</translation>
    </message>
    <message>
        <source>Keep non-favorites</source>
        <translation>Conservar no favoritos</translation>
    </message>
    <message>
        <source>Keep scrolling in the same direction.</source>
        <translation>Sigue desplazándote en la misma dirección.</translation>
    </message>
    <message>
        <source>Keep the destination app visible behind the temporary panel.</source>
        <translation>Mantiene visible la aplicación de destino detrás del panel temporal.</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>Language &amp; Region</source>
        <translation>Idioma y región</translation>
    </message>
    <message>
        <source>Last checked</source>
        <translation>Última comprobación</translation>
    </message>
    <message>
        <source>Last section removed. Continue from the previous position.</source>
        <translation>Se quitó la última sección. Continúa desde la posición anterior.</translation>
    </message>
    <message>
        <source>Launch at Login Could Not Be Changed</source>
        <translation>No se pudo cambiar “Abrir al iniciar sesión”</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>Launch at login is not available.</source>
        <translation>“Abrir al iniciar sesión” no está disponible.</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>Lavanda</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Biblioteca</translation>
    </message>
    <message>
        <source>Library Appearance</source>
        <translation>Apariencia de la biblioteca</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Light Color</source>
        <translation>Color de la luz</translation>
    </message>
    <message>
        <source>Limited Access</source>
        <translation>Acceso limitado</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Lineal</translation>
    </message>
    <message>
        <source>Linen</source>
        <translation>Lino</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Líneas</translation>
    </message>
    <message>
        <source>Link Format</source>
        <translation>Formato del enlace</translation>
    </message>
    <message>
        <source>Link copied</source>
        <translation>Enlace copiado</translation>
    </message>
    <message>
        <source>LinkedIn</source>
        <translation>LinkedIn</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Enlaces</translation>
    </message>
    <message>
        <source>Load image</source>
        <translation>Cargar imagen</translation>
    </message>
    <message>
        <source>Loading History…</source>
        <translation>Cargando el historial…</translation>
    </message>
    <message>
        <source>Loading image...</source>
        <translation>Cargando la imagen…</translation>
    </message>
    <message>
        <source>Local Configuration</source>
        <translation>Configuración local</translation>
    </message>
    <message>
        <source>Local service checks passed. Open Quillarbor to resolve original images.</source>
        <translation>Las comprobaciones del servicio local se superaron. Abre Quillarbor para resolver las imágenes originales.</translation>
    </message>
    <message>
        <source>Local service is ready. Reload Quillarbor in your client&apos;s MCP settings if its tools are missing.</source>
        <translation>El servicio local está listo. Si faltan sus herramientas, recarga Quillarbor en la configuración MCP de tu cliente.</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Ubicaciones</translation>
    </message>
    <message>
        <source>Lock Annotation</source>
        <translation>Bloquear anotación</translation>
    </message>
    <message>
        <source>Lock Aspect Ratio</source>
        <translation>Bloquear relación de aspecto</translation>
    </message>
    <message>
        <source>Lock position</source>
        <translation>Bloquear posición</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Bloqueado</translation>
    </message>
    <message>
        <source>Login Items Permission</source>
        <translation>Permiso de inicio de sesión</translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation>Sin pérdida</translation>
    </message>
    <message>
        <source>MCP: exported, not yet loaded by a client</source>
        <translation>MCP: exportado, aún no cargado por ningún cliente</translation>
    </message>
    <message>
        <source>MCP: registered</source>
        <translation>MCP: registrado</translation>
    </message>
    <message>
        <source>MCP: unavailable</source>
        <translation>MCP: no disponible</translation>
    </message>
    <message>
        <source>Mac App Store</source>
        <translation>Mac App Store</translation>
    </message>
    <message>
        <source>Made for the Keyboard</source>
        <translation>Pensado para el teclado</translation>
    </message>
    <message>
        <source>Make Default</source>
        <translation>Establecer como predeterminado</translation>
    </message>
    <message>
        <source>Manage History</source>
        <translation>Gestionar historial</translation>
    </message>
    <message>
        <source>Manage History...</source>
        <translation>Gestionar historial…</translation>
    </message>
    <message>
        <source>Manage Presets</source>
        <translation>Gestionar preajustes</translation>
    </message>
    <message>
        <source>Maximum items</source>
        <translation>Máximo de elementos</translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation>Malla</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Medio</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>Medianoche</translation>
    </message>
    <message>
        <source>Midnight Dots</source>
        <translation>Puntos de medianoche</translation>
    </message>
    <message>
        <source>Mint Dots</source>
        <translation>Puntos menta</translation>
    </message>
    <message>
        <source>Mist</source>
        <translation>Bruma</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Moonstone</source>
        <translation>Piedra lunar</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Más</translation>
    </message>
    <message>
        <source>More Actions</source>
        <translation>Más acciones</translation>
    </message>
    <message>
        <source>Move Selection</source>
        <translation>Mover selección</translation>
    </message>
    <message>
        <source>Move by 10 Pixels</source>
        <translation>Mover 10 píxeles</translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted.</source>
        <translation>Mueve todos los elementos no favoritos a Eliminado recientemente.</translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted?</source>
        <translation>¿Mover todos los elementos no favoritos a Eliminado recientemente?</translation>
    </message>
    <message>
        <source>Move selected items to Recently Deleted.</source>
        <translation>Mueve los elementos seleccionados a Eliminado recientemente.</translation>
    </message>
    <message>
        <source>Move to choose · Tab switches windows · Click to capture · Esc cancels</source>
        <translation>Mueve para elegir · Tab cambia de ventana · Clic para capturar · Esc cancela</translation>
    </message>
    <message>
        <source>Multiple Selection</source>
        <translation>Selección múltiple</translation>
    </message>
    <message>
        <source>My Preset</source>
        <translation>Mi preajuste</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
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
        <translation>Cuadrícula nocturna</translation>
    </message>
    <message>
        <source>No Custom Exclusions</source>
        <translation>No hay exclusiones personalizadas</translation>
    </message>
    <message>
        <source>No Recent Copies</source>
        <translation>No hay copias recientes</translation>
    </message>
    <message>
        <source>No Results</source>
        <translation>Sin resultados</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>Sin selección</translation>
    </message>
    <message>
        <source>No full-quality image file is available.</source>
        <translation>No hay ningún archivo de imagen con calidad completa disponible.</translation>
    </message>
    <message>
        <source>No local file is available.</source>
        <translation>No hay ningún archivo local disponible.</translation>
    </message>
    <message>
        <source>No local source file is available.</source>
        <translation>No hay ningún archivo de origen local disponible.</translation>
    </message>
    <message>
        <source>No new section could be added. Review the image, then continue or finish.</source>
        <translation>No se pudo añadir ninguna sección nueva. Revisa la imagen y luego continúa o termina.</translation>
    </message>
    <message>
        <source>No results for “%@”</source>
        <translation>No hay resultados para “%@”</translation>
    </message>
    <message>
        <source>No screen locker answers on the session bus, so locking cannot pause capture here.</source>
        <translation>Ningún bloqueador de pantalla responde en el bus de sesión, así que bloquear la pantalla no puede pausar aquí el registro.</translation>
    </message>
    <message>
        <source>No space left on the disk that holds the history.</source>
        <translation>No queda espacio en el disco que contiene el historial.</translation>
    </message>
    <message>
        <source>No text found in this region</source>
        <translation>No se encontró texto en esta región</translation>
    </message>
    <message>
        <source>No uploads yet</source>
        <translation>Aún no hay subidas</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Ruido</translation>
    </message>
    <message>
        <source>Non-favorite storage limit</source>
        <translation>Límite de almacenamiento de no favoritos</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Northern Lights</source>
        <translation>Aurora boreal</translation>
    </message>
    <message>
        <source>Not Authorized</source>
        <translation>No autorizado</translation>
    </message>
    <message>
        <source>Not available in this version.</source>
        <translation>No disponible en esta versión.</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>No seleccionado</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Ocean</source>
        <translation>Océano</translation>
    </message>
    <message>
        <source>Ocean Glow</source>
        <translation>Resplandor oceánico</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Older non-favorite items are moved to Recently Deleted automatically.</source>
        <translation>Los elementos no favoritos más antiguos se mueven automáticamente a Eliminado recientemente.</translation>
    </message>
    <message>
        <source>Older non-favorite items move to Recently Deleted when this limit is reached. 1 MiB = 1,048,576 bytes.</source>
        <translation>Los elementos no favoritos más antiguos se mueven a Eliminado recientemente al alcanzar este límite. 1 MiB = 1 048 576 bytes.</translation>
    </message>
    <message>
        <source>Ollama (On This Computer)</source>
        <translation>Ollama (en este equipo)</translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose another translation service in Settings.</source>
        <translation>La traducción en el dispositivo no está disponible en este equipo. Elige otro servicio de traducción en Configuración.</translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose the OpenAI-compatible API, for example the Ollama preset on this computer.</source>
        <translation>La traducción en el dispositivo no está disponible en este equipo. Elige la API compatible con OpenAI, por ejemplo el preajuste de Ollama en este equipo.</translation>
    </message>
    <message>
        <source>Only %@ permission is accepted by default.</source>
        <translation>De forma predeterminada solo se acepta el permiso %@.</translation>
    </message>
    <message>
        <source>Only images matched to the current submission and copies into its workspace are allowed. Full clipboard history is not shared.</source>
        <translation>Solo se permiten las imágenes que coinciden con el envío actual y las copias en su espacio de trabajo. No se comparte el historial completo del portapapeles.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Opacity needs a compositing window manager: without one, windows behind the pin cannot show through.</source>
        <translation>La opacidad requiere un gestor de ventanas con composición: sin él, las ventanas que hay detrás de la imagen fijada no se pueden ver a través de ella.</translation>
    </message>
    <message>
        <source>Open Arrow</source>
        <translation>Flecha abierta</translation>
    </message>
    <message>
        <source>Open Each Image in a New Window</source>
        <translation>Abrir cada imagen en una ventana nueva</translation>
    </message>
    <message>
        <source>Open Graph</source>
        <translation>Open Graph</translation>
    </message>
    <message>
        <source>Open Image or Project…</source>
        <translation>Abrir imagen o proyecto…</translation>
    </message>
    <message>
        <source>Open Quick Panel</source>
        <translation>Abrir panel rápido</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Abrir configuración</translation>
    </message>
    <message>
        <source>Open With…</source>
        <translation>Abrir con…</translation>
    </message>
    <message>
        <source>Open in Browser</source>
        <translation>Abrir en el navegador</translation>
    </message>
    <message>
        <source>Open in Editor</source>
        <translation>Abrir en el editor</translation>
    </message>
    <message>
        <source>Open preview when a large image becomes selected in the Quick Panel.</source>
        <translation>Abre la vista previa al seleccionar una imagen grande en el panel rápido.</translation>
    </message>
    <message>
        <source>Open the menu for additional item actions.</source>
        <translation>Abre el menú con más acciones para el elemento.</translation>
    </message>
    <message>
        <source>OpenAI-Compatible API</source>
        <translation>API compatible con OpenAI</translation>
    </message>
    <message>
        <source>Opening images…</source>
        <translation>Abriendo imágenes…</translation>
    </message>
    <message>
        <source>Opening image…</source>
        <translation>Abriendo imagen…</translation>
    </message>
    <message>
        <source>Opening project…</source>
        <translation>Abriendo proyecto…</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>Orquídea</translation>
    </message>
    <message>
        <source>Origin Link could not start: %@</source>
        <translation>No se pudo iniciar Origin Link: %@</translation>
    </message>
    <message>
        <source>Origin Link did not respond.</source>
        <translation>Origin Link no ha respondido.</translation>
    </message>
    <message>
        <source>Origin Link request failed.</source>
        <translation>La solicitud de Origin Link ha fallado.</translation>
    </message>
    <message>
        <source>Origin Link socket path is too long.</source>
        <translation>La ruta del socket de Origin Link es demasiado larga.</translation>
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
        <translation>Origin Link: sin conexión</translation>
    </message>
    <message>
        <source>Origin Link: available</source>
        <translation>Origin Link: disponible</translation>
    </message>
    <message>
        <source>Origin Link: unavailable</source>
        <translation>Origin Link: no disponible</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Original Size</source>
        <translation>Tamaño original</translation>
    </message>
    <message>
        <source>Original copied</source>
        <translation>Original copiado</translation>
    </message>
    <message>
        <source>Original image could not be loaded.</source>
        <translation>No se pudo cargar la imagen original.</translation>
    </message>
    <message>
        <source>Original image references + MCP</source>
        <translation>Referencias a imágenes originales + MCP</translation>
    </message>
    <message>
        <source>Original image references copied</source>
        <translation>Referencias a imágenes originales copiadas</translation>
    </message>
    <message>
        <source>Original image references work with local MCP clients without a submission hook. Ordinary image attachments require the client to preserve an exact identity; compressed previews may not match. Websites and remote agents need a separate local-file transport.</source>
        <translation>Las referencias a imágenes originales funcionan con clientes MCP locales sin un hook de envío. Las imágenes adjuntas normales requieren que el cliente conserve una identidad exacta; puede que las vistas previas comprimidas no coincidan. Los sitios web y los agentes remotos necesitan un transporte de archivos locales aparte.</translation>
    </message>
    <message>
        <source>Original images, files, and generated thumbnails.</source>
        <translation>Imágenes originales, archivos y miniaturas generadas.</translation>
    </message>
    <message>
        <source>Original path copied</source>
        <translation>Ruta original copiada</translation>
    </message>
    <message>
        <source>Original pixel dimensions are preserved. Smart Lossless chooses the smaller supported file. Original files and animations may retain metadata.</source>
        <translation>Se conservan las dimensiones originales en píxeles. Sin pérdida inteligente elige el archivo compatible más pequeño. Los archivos originales y las animaciones pueden conservar metadatos.</translation>
    </message>
    <message>
        <source>Original references work through standard MCP. If the tool list is missing, reload the Quillarbor server in this client&apos;s MCP settings.</source>
        <translation>Las referencias a originales funcionan mediante MCP estándar. Si falta la lista de herramientas, recarga el servidor de Quillarbor en la configuración MCP de este cliente.</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>Padding</source>
        <translation>Margen</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Av Pág</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Re Pág</translation>
    </message>
    <message>
        <source>Pan Canvas</source>
        <translation>Desplazar lienzo</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Paste Image</source>
        <translation>Pegar imagen</translation>
    </message>
    <message>
        <source>Paste Selected</source>
        <translation>Pegar selección</translation>
    </message>
    <message>
        <source>Paste Selection</source>
        <translation>Pegar selección</translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation>Pegar como texto sin formato</translation>
    </message>
    <message>
        <source>Paste automatically</source>
        <translation>Pegar automáticamente</translation>
    </message>
    <message>
        <source>Paste normally. Use the original.</source>
        <translation>Pega con normalidad. Usa el original.</translation>
    </message>
    <message>
        <source>Paste original image references</source>
        <translation>Pegar referencias a imágenes originales</translation>
    </message>
    <message>
        <source>Paste selected items into the previous application.</source>
        <translation>Pega los elementos seleccionados en la aplicación anterior.</translation>
    </message>
    <message>
        <source>Paste text without its original formatting.</source>
        <translation>Pega el texto sin su formato original.</translation>
    </message>
    <message>
        <source>Paste the service&apos;s API key</source>
        <translation>Pega la clave de API del servicio</translation>
    </message>
    <message>
        <source>Pastel</source>
        <translation>Pastel</translation>
    </message>
    <message>
        <source>Pasting images from the Quick Panel into this app shares exact originals through a reference. Normal image copying remains available.</source>
        <translation>Al pegar imágenes desde el panel rápido en esta aplicación, se comparten los originales exactos mediante una referencia. La copia normal de imágenes sigue disponible.</translation>
    </message>
    <message>
        <source>Pasting images…</source>
        <translation>Pegando imágenes…</translation>
    </message>
    <message>
        <source>Path Prefix</source>
        <translation>Prefijo de ruta</translation>
    </message>
    <message>
        <source>Path-style URLs</source>
        <translation>URL con estilo de ruta</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Patrón</translation>
    </message>
    <message>
        <source>Pattern Opacity</source>
        <translation>Opacidad del patrón</translation>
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
        <translation>Pausar hasta mañana</translation>
    </message>
    <message>
        <source>Pause capture while the screen is locked</source>
        <translation>Pausar el registro mientras la pantalla está bloqueada</translation>
    </message>
    <message>
        <source>Pause for 30 Minutes</source>
        <translation>Pausar durante 30 minutos</translation>
    </message>
    <message>
        <source>Peach Sky</source>
        <translation>Cielo melocotón</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Lápiz</translation>
    </message>
    <message>
        <source>Permanently delete every item in Recently Deleted?</source>
        <translation>¿Eliminar permanentemente todos los elementos de Eliminado recientemente?</translation>
    </message>
    <message>
        <source>Permanently delete selected items?</source>
        <translation>¿Eliminar permanentemente los elementos seleccionados?</translation>
    </message>
    <message>
        <source>Permanently delete trash after</source>
        <translation>Eliminar permanentemente la papelera tras</translation>
    </message>
    <message>
        <source>Permanently remove every item currently in Recently Deleted.</source>
        <translation>Elimina permanentemente todos los elementos que hay ahora en Eliminado recientemente.</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Permisos</translation>
    </message>
    <message>
        <source>Permissions are stored independently for each connected agent.</source>
        <translation>Los permisos se guardan por separado para cada agente conectado.</translation>
    </message>
    <message>
        <source>Pick Color from Screen</source>
        <translation>Tomar color de la pantalla</translation>
    </message>
    <message>
        <source>Pin to Screen</source>
        <translation>Fijar en pantalla</translation>
    </message>
    <message>
        <source>Pixel Magnifier</source>
        <translation>Lupa de píxeles</translation>
    </message>
    <message>
        <source>Pixelate</source>
        <translation>Pixelar</translation>
    </message>
    <message>
        <source>Pixelation Strength</source>
        <translation>Intensidad del pixelado</translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation>Píxeles</translation>
    </message>
    <message>
        <source>Place matched source files in the workspace used by this agent.</source>
        <translation>Coloca los archivos de origen coincidentes en el espacio de trabajo que usa este agente.</translation>
    </message>
    <message>
        <source>Plain Text</source>
        <translation>Texto sin formato</translation>
    </message>
    <message>
        <source>Play sound when a copy is saved</source>
        <translation>Reproducir un sonido al guardar una copia</translation>
    </message>
    <message>
        <source>Porcelain</source>
        <translation>Porcelana</translation>
    </message>
    <message>
        <source>Preparing Quillarbor %1…</source>
        <translation>Preparando Quillarbor %1…</translation>
    </message>
    <message>
        <source>Preparing image…</source>
        <translation>Preparando la imagen…</translation>
    </message>
    <message>
        <source>Preparing output…</source>
        <translation>Preparando la salida…</translation>
    </message>
    <message>
        <source>Preparing text recognition for first use…</source>
        <translation>Preparando el reconocimiento de texto para el primer uso…</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preajuste</translation>
    </message>
    <message>
        <source>Preset archive (*.json)</source>
        <translation>Archivo de preajustes (*.json)</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Preview Position</source>
        <translation>Posición de la vista previa</translation>
    </message>
    <message>
        <source>Preview hidden to protect this value.</source>
        <translation>Vista previa oculta para proteger este valor.</translation>
    </message>
    <message>
        <source>Preview sound</source>
        <translation>Escuchar sonido</translation>
    </message>
    <message>
        <source>Preview the primary selected item.</source>
        <translation>Muestra la vista previa del elemento seleccionado principal.</translation>
    </message>
    <message>
        <source>Preview will hide in 10 seconds</source>
        <translation>La vista previa se ocultará en 10 segundos</translation>
    </message>
    <message>
        <source>Previews will collapse soon</source>
        <translation>Las vistas previas se contraerán pronto</translation>
    </message>
    <message>
        <source>Printable keys need a modifier so search remains usable.</source>
        <translation>Las teclas imprimibles necesitan un modificador para que la búsqueda siga funcionando.</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Imprimir…</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privacidad</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>Privacidad y seguridad</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>Private Diagnostics</source>
        <translation>Diagnóstico privado</translation>
    </message>
    <message>
        <source>Processed on this computer</source>
        <translation>Procesado en este equipo</translation>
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
        <translation>Hook de prompt: no se usa</translation>
    </message>
    <message>
        <source>Prompt hook: unavailable</source>
        <translation>Hook de prompt: no disponible</translation>
    </message>
    <message>
        <source>Prompt text, image content, full paths, and credentials are never written to diagnostic logs.</source>
        <translation>El texto de los prompts, el contenido de las imágenes, las rutas completas y las credenciales nunca se escriben en los registros de diagnóstico.</translation>
    </message>
    <message>
        <source>Protection</source>
        <translation>Protección</translation>
    </message>
    <message>
        <source>Public Image URL</source>
        <translation>URL pública de las imágenes</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>En cola</translation>
    </message>
    <message>
        <source>Quick Panel</source>
        <translation>Panel rápido</translation>
    </message>
    <message>
        <source>Quick Panel Preview</source>
        <translation>Vista previa del panel rápido</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>Configuración rápida</translation>
    </message>
    <message>
        <source>Quillarbor</source>
        <translation>Quillarbor</translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2.</source>
        <translation>Quillarbor %1 ya está disponible; tienes la versión %2.</translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2. Would you like to install it now?</source>
        <translation>Quillarbor %1 ya está disponible; tienes la versión %2. ¿Quieres instalarla ahora?</translation>
    </message>
    <message>
        <source>Quillarbor %1 is ready to install</source>
        <translation>Quillarbor %1 está listo para instalarse</translation>
    </message>
    <message>
        <source>Quillarbor %1 is the newest version available.</source>
        <translation>Quillarbor %1 es la versión más reciente disponible.</translation>
    </message>
    <message>
        <source>Quillarbor Capture</source>
        <translation>Captura de Quillarbor</translation>
    </message>
    <message>
        <source>Quillarbor Library</source>
        <translation>Biblioteca de Quillarbor</translation>
    </message>
    <message>
        <source>Quillarbor Scrolling Capture</source>
        <translation>Captura con desplazamiento de Quillarbor</translation>
    </message>
    <message>
        <source>Quillarbor cannot exclude itself.</source>
        <translation>Quillarbor no puede excluirse a sí mismo.</translation>
    </message>
    <message>
        <source>Quillarbor denied the request.</source>
        <translation>Quillarbor ha rechazado la solicitud.</translation>
    </message>
    <message>
        <source>Quillarbor did not quit</source>
        <translation>Quillarbor no se cerró</translation>
    </message>
    <message>
        <source>Quillarbor edited image (full quality):</source>
        <translation>Imagen editada de Quillarbor (calidad completa):</translation>
    </message>
    <message>
        <source>Quillarbor helper exit: %@</source>
        <translation>Código de salida del programa auxiliar de Quillarbor: %@</translation>
    </message>
    <message>
        <source>Quillarbor helper signal: %@</source>
        <translation>Señal del programa auxiliar de Quillarbor: %@</translation>
    </message>
    <message>
        <source>Quillarbor is not running or Origin Link is unavailable.</source>
        <translation>Quillarbor no se está ejecutando u Origin Link no está disponible.</translation>
    </message>
    <message>
        <source>Quillarbor may not write to the folder that holds the history.</source>
        <translation>Quillarbor no tiene permiso para escribir en la carpeta que contiene el historial.</translation>
    </message>
    <message>
        <source>Quillarbor must be running before an agent can connect.</source>
        <translation>Quillarbor debe estar en ejecución para que un agente pueda conectarse.</translation>
    </message>
    <message>
        <source>Quillarbor native helpers are incomplete.</source>
        <translation>Los programas auxiliares de Quillarbor están incompletos.</translation>
    </message>
    <message>
        <source>Quillarbor original images (full quality):</source>
        <translation>Imágenes originales de Quillarbor (calidad completa):</translation>
    </message>
    <message>
        <source>Quillarbor removes the oldest non-favorite items when this limit is reached.</source>
        <translation>Quillarbor elimina los elementos no favoritos más antiguos al alcanzar este límite.</translation>
    </message>
    <message>
        <source>Quillarbor returned an invalid broker response.</source>
        <translation>Quillarbor ha devuelto una respuesta de intermediario no válida.</translation>
    </message>
    <message>
        <source>Quillarbor will ignore clipboard changes made by this application.</source>
        <translation>Quillarbor ignorará los cambios en el portapapeles que haga esta aplicación.</translation>
    </message>
    <message>
        <source>Quillarbor will remove only its managed MCP entry, prompt hook, and local credential for this agent.</source>
        <translation>Quillarbor solo quitará su entrada MCP gestionada, el hook de prompt y la credencial local de este agente.</translation>
    </message>
    <message>
        <source>Quit Quillarbor</source>
        <translation>Salir de Quillarbor</translation>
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
        <translation>Leer las imágenes que coinciden con el prompt actual</translation>
    </message>
    <message>
        <source>Read these original images with Quillarbor in the current workspace.</source>
        <translation>Lee estas imágenes originales con Quillarbor en el espacio de trabajo actual.</translation>
    </message>
    <message>
        <source>Read this edited image with Quillarbor in the current workspace.</source>
        <translation>Lee esta imagen editada con Quillarbor en el espacio de trabajo actual.</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Recientes</translation>
    </message>
    <message>
        <source>Recent Copies</source>
        <translation>Copias recientes</translation>
    </message>
    <message>
        <source>Recent Images</source>
        <translation>Imágenes recientes</translation>
    </message>
    <message>
        <source>Recent Screenshots</source>
        <translation>Capturas recientes</translation>
    </message>
    <message numerus="yes">
        <source>Recent Screenshots: %lld</source>
        <translation>
            <numerusform>Capturas recientes: %lld</numerusform>
            <numerusform>Capturas recientes: %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>Recent screenshots stay on this computer for seven days. Export or enable history to keep them longer.</source>
        <translation>Las capturas recientes se quedan en este equipo durante siete días. Expórtalas o activa el historial para conservarlas más tiempo.</translation>
    </message>
    <message>
        <source>Recently Deleted</source>
        <translation>Eliminado recientemente</translation>
    </message>
    <message>
        <source>Recently Deleted Is Empty</source>
        <translation>Eliminado recientemente está vacío</translation>
    </message>
    <message>
        <source>Recently Deleted storage</source>
        <translation>Almacenamiento de Eliminado recientemente</translation>
    </message>
    <message>
        <source>Recognition runs on this computer. Shortcuts can be changed in Shortcuts.</source>
        <translation>El reconocimiento se realiza en este equipo. Los atajos se pueden cambiar en Atajos.</translation>
    </message>
    <message>
        <source>Recognize Screen Text</source>
        <translation>Reconocer texto de la pantalla</translation>
    </message>
    <message>
        <source>Recognize Text</source>
        <translation>Reconocer texto</translation>
    </message>
    <message>
        <source>Recognize and Translate Screen Text</source>
        <translation>Reconocer y traducir texto de la pantalla</translation>
    </message>
    <message>
        <source>Recognize and Translate Text</source>
        <translation>Reconocer y traducir texto</translation>
    </message>
    <message>
        <source>Recognized Text</source>
        <translation>Texto reconocido</translation>
    </message>
    <message>
        <source>Recognized text is copied automatically with a brief notification. Turn this on to also review and edit the result.</source>
        <translation>El texto reconocido se copia automáticamente con una breve notificación. Activa esta opción para revisar y editar también el resultado.</translation>
    </message>
    <message>
        <source>Recognized text is sent to this service only when you translate. The API key stays in this computer&apos;s keyring.</source>
        <translation>El texto reconocido solo se envía a este servicio cuando traduces. La clave de API se queda en el depósito de claves de este equipo.</translation>
    </message>
    <message>
        <source>Recognizing text…</source>
        <translation>Reconociendo texto…</translation>
    </message>
    <message>
        <source>Record clipboard history</source>
        <translation>Registrar historial del portapapeles</translation>
    </message>
    <message>
        <source>Recoverable until the trash retention period ends; empty Recently Deleted to free this space now.</source>
        <translation>Se puede recuperar hasta que termine el periodo de retención de la papelera; vacía Eliminado recientemente para liberar este espacio ahora.</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectángulo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Región</translation>
    </message>
    <message>
        <source>Release Notes:</source>
        <translation>Notas de la versión:</translation>
    </message>
    <message>
        <source>Release to recognize text</source>
        <translation>Suelta para reconocer el texto</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>Recordármelo más tarde</translation>
    </message>
    <message>
        <source>Remind Me in 24 Hours</source>
        <translation>Recordármelo en 24 horas</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Remove %@</source>
        <translation>Quitar %@</translation>
    </message>
    <message>
        <source>Remove Image Host?</source>
        <translation>¿Quitar el servicio de imágenes?</translation>
    </message>
    <message>
        <source>Remove Selected from Favorites</source>
        <translation>Quitar selección de favoritos</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Quitar de favoritos</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Reparar</translation>
    </message>
    <message>
        <source>Repair Connection</source>
        <translation>Reparar conexión</translation>
    </message>
    <message>
        <source>Representations</source>
        <translation>Representaciones</translation>
    </message>
    <message>
        <source>Request is expired, already used, or bound to another agent.</source>
        <translation>La solicitud ha caducado, ya se ha usado o está vinculada a otro agente.</translation>
    </message>
    <message>
        <source>Reset Crop</source>
        <translation>Restablecer recorte</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Restore All Defaults</source>
        <translation>Restaurar todos los valores predeterminados</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>Restaurar valor predeterminado</translation>
    </message>
    <message>
        <source>Restore Default Actions</source>
        <translation>Restaurar acciones predeterminadas</translation>
    </message>
    <message>
        <source>Restore Screenshot Preview</source>
        <translation>Restaurar vista previa de la captura</translation>
    </message>
    <message>
        <source>Resume Recording</source>
        <translation>Reanudar registro</translation>
    </message>
    <message>
        <source>Retention</source>
        <translation>Retención</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Retry Upload</source>
        <translation>Reintentar subida</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Return to the previous app and paste the Quick Panel selection. Quillarbor sends one Ctrl+V, which needs synthetic input (XTEST).</source>
        <translation>Vuelve a la aplicación anterior y pega la selección del panel rápido. Quillarbor envía un Ctrl+V, lo que requiere entrada sintética (XTEST).</translation>
    </message>
    <message>
        <source>Reverse Direction</source>
        <translation>Invertir dirección</translation>
    </message>
    <message>
        <source>Review Suggested Redactions</source>
        <translation>Revisar ocultaciones sugeridas</translation>
    </message>
    <message>
        <source>Review the image before sharing. Detection can miss sensitive information.</source>
        <translation>Revisa la imagen antes de compartirla. Es posible que la detección pase por alto información confidencial.</translation>
    </message>
    <message>
        <source>Ribbons</source>
        <translation>Cintas</translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation>Texto enriquecido</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>Girar a la derecha</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Muy redondeadas</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>Redondeadas</translation>
    </message>
    <message>
        <source>Sage</source>
        <translation>Salvia</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>Arena</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save Editable Project…</source>
        <translation>Guardar proyecto editable…</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Guardar preajuste</translation>
    </message>
    <message>
        <source>Save Preset…</source>
        <translation>Guardar preajuste…</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Guardar proyecto</translation>
    </message>
    <message>
        <source>Save and Test Upload</source>
        <translation>Guardar y probar subida</translation>
    </message>
    <message>
        <source>Save copied text, images, and files so they remain available later.</source>
        <translation>Guarda el texto, las imágenes y los archivos copiados para que sigan disponibles más adelante.</translation>
    </message>
    <message>
        <source>Save to Clipboard History</source>
        <translation>Guardar en el historial del portapapeles</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Guardado</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Guardar…</translation>
    </message>
    <message>
        <source>Screen Recording Permission</source>
        <translation>Permiso de grabación de pantalla</translation>
    </message>
    <message>
        <source>Screen capture needs an X11 session.</source>
        <translation>La captura de pantalla requiere una sesión X11.</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Captura de pantalla</translation>
    </message>
    <message>
        <source>Screenshot Tools</source>
        <translation>Herramientas de captura</translation>
    </message>
    <message>
        <source>Screenshot project (*.quillarborshot)</source>
        <translation>Proyecto de captura (*.quillarborshot)</translation>
    </message>
    <message>
        <source>Screenshot shortcuts can be changed in Shortcuts.</source>
        <translation>Los atajos de captura de pantalla se pueden cambiar en Atajos.</translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation>Capturas de pantalla</translation>
    </message>
    <message>
        <source>Scroll Horizontally</source>
        <translation>Desplazamiento horizontal</translation>
    </message>
    <message>
        <source>Scroll Vertically</source>
        <translation>Desplazamiento vertical</translation>
    </message>
    <message>
        <source>Scroll slowly, then choose Finish.</source>
        <translation>Desplázate despacio y luego elige Terminar.</translation>
    </message>
    <message>
        <source>Scrolling Capture</source>
        <translation>Captura con desplazamiento</translation>
    </message>
    <message>
        <source>Scrolling stopped. Review the image, continue, or finish.</source>
        <translation>El desplazamiento se detuvo. Revisa la imagen, continúa o termina.</translation>
    </message>
    <message>
        <source>Seam</source>
        <translation>Unión</translation>
    </message>
    <message>
        <source>Search Applications</source>
        <translation>Buscar aplicaciones</translation>
    </message>
    <message>
        <source>Search Settings</source>
        <translation>Buscar en la configuración</translation>
    </message>
    <message>
        <source>Search clipboard history (Ctrl+F)</source>
        <translation>Buscar en el historial del portapapeles (Ctrl+F)</translation>
    </message>
    <message>
        <source>Search clipboard...</source>
        <translation>Buscar en el portapapeles…</translation>
    </message>
    <message>
        <source>Search complete clipboard history</source>
        <translation>Buscar en todo el historial del portapapeles</translation>
    </message>
    <message>
        <source>Search history</source>
        <translation>Buscar en el historial</translation>
    </message>
    <message>
        <source>Search index, metadata, and clipboard text.</source>
        <translation>Índice de búsqueda, metadatos y texto del portapapeles.</translation>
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
        <translation>Clave de acceso secreta</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleccionar</translation>
    </message>
    <message>
        <source>Select All Annotations</source>
        <translation>Seleccionar todas las anotaciones</translation>
    </message>
    <message>
        <source>Select Another Region</source>
        <translation>Seleccionar otra región</translation>
    </message>
    <message>
        <source>Select Start, then scroll inside the outline</source>
        <translation>Elige Iniciar y luego desplázate dentro del contorno</translation>
    </message>
    <message>
        <source>Select a screen region to extract text without saving a screenshot.</source>
        <translation>Selecciona una región de la pantalla para extraer el texto sin guardar una captura de pantalla.</translation>
    </message>
    <message>
        <source>Select a screen region to recognize its text and translate it with the service chosen in Settings.</source>
        <translation>Selecciona una región de la pantalla para reconocer su texto y traducirlo con el servicio elegido en Configuración.</translation>
    </message>
    <message>
        <source>Select an item to inspect its source and formats.</source>
        <translation>Selecciona un elemento para examinar su origen y sus formatos.</translation>
    </message>
    <message>
        <source>Select annotations to change their style, or choose a tool to draw.</source>
        <translation>Selecciona anotaciones para cambiar su estilo o elige una herramienta para dibujar.</translation>
    </message>
    <message>
        <source>Selected annotation</source>
        <translation>Anotación seleccionada</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Selección</translation>
    </message>
    <message>
        <source>Send Backward</source>
        <translation>Enviar atrás</translation>
    </message>
    <message>
        <source>Send Full-Quality Originals</source>
        <translation>Enviar originales con calidad completa</translation>
    </message>
    <message>
        <source>Send by Email…</source>
        <translation>Enviar por correo electrónico…</translation>
    </message>
    <message>
        <source>Sensitive content</source>
        <translation>Contenido confidencial</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Servicio</translation>
    </message>
    <message>
        <source>Session Token (Optional)</source>
        <translation>Token de sesión (opcional)</translation>
    </message>
    <message>
        <source>Set up a translation service in Settings › Text Recognition &amp; Translation.</source>
        <translation>Configura un servicio de traducción en Configuración › Reconocimiento de texto y traducción.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Settings for new annotations of this tool.</source>
        <translation>Configuración de las anotaciones nuevas de esta herramienta.</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Configuración…</translation>
    </message>
    <message>
        <source>Setup Failed</source>
        <translation>Falló la configuración</translation>
    </message>
    <message>
        <source>Setup Instructions</source>
        <translation>Instrucciones de configuración</translation>
    </message>
    <message>
        <source>Setup prompt copied</source>
        <translation>Prompt de configuración copiado</translation>
    </message>
    <message>
        <source>Setup prompt copied. Paste it into your agent to continue.</source>
        <translation>Prompt de configuración copiado. Pégalo en tu agente para continuar.</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation>Opacidad de la sombra</translation>
    </message>
    <message>
        <source>Share Originals, Keep History Private</source>
        <translation>Compartir originales, historial privado</translation>
    </message>
    <message>
        <source>Share…</source>
        <translation>Compartir…</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>Rectas</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Atajos</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Show / Hide Pinned Images</source>
        <translation>Mostrar u ocultar imágenes fijadas</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>Mostrar detalles</translation>
    </message>
    <message>
        <source>Show Floating Preview</source>
        <translation>Mostrar vista previa flotante</translation>
    </message>
    <message>
        <source>Show Inspector</source>
        <translation>Mostrar inspector</translation>
    </message>
    <message>
        <source>Show More</source>
        <translation>Mostrar más</translation>
    </message>
    <message>
        <source>Show More Uploads</source>
        <translation>Mostrar más subidas</translation>
    </message>
    <message>
        <source>Show Quick Panel from any application.</source>
        <translation>Muestra el panel rápido desde cualquier aplicación.</translation>
    </message>
    <message numerus="yes">
        <source>Show Recent Screenshots (%lld)</source>
        <translation>
            <numerusform>Mostrar capturas recientes (%lld)</numerusform>
            <numerusform>Mostrar capturas recientes (%lld)</numerusform>
        </translation>
    </message>
    <message>
        <source>Show Recognized Text Window</source>
        <translation>Mostrar ventana de texto reconocido</translation>
    </message>
    <message>
        <source>Show Screenshot Count in Tray</source>
        <translation>Mostrar número de capturas en la bandeja</translation>
    </message>
    <message>
        <source>Show icon in task bar</source>
        <translation>Mostrar icono en la barra de tareas</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Mostrar en el gestor de archivos</translation>
    </message>
    <message>
        <source>Show source applications</source>
        <translation>Mostrar aplicaciones de origen</translation>
    </message>
    <message>
        <source>Show the hidden value</source>
        <translation>Mostrar el valor oculto</translation>
    </message>
    <message>
        <source>Show the next part of the text</source>
        <translation>Mostrar la siguiente parte del texto</translation>
    </message>
    <message>
        <source>Show the selected file in the file manager.</source>
        <translation>Muestra el archivo seleccionado en el gestor de archivos.</translation>
    </message>
    <message>
        <source>Showing the first %1 of %2 characters.</source>
        <translation>Se muestran los primeros %1 de %2 caracteres.</translation>
    </message>
    <message>
        <source>Shown as code: the text reads as code rather than Markdown.</source>
        <translation>Se muestra como código: el texto parece código y no Markdown.</translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation>Aleatorio</translation>
    </message>
    <message>
        <source>Sign in to NodeImage with NodeSeek, then copy your API key from its API panel.</source>
        <translation>Inicia sesión en NodeImage con NodeSeek y luego copia tu clave de API desde su panel de API.</translation>
    </message>
    <message>
        <source>Sign in to an X11 session, or one with XWayland, and start Quillarbor there.</source>
        <translation>Inicia una sesión X11, o una con XWayland, y abre Quillarbor en ella.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>Omitir esta versión</translation>
    </message>
    <message>
        <source>Slate</source>
        <translation>Pizarra</translation>
    </message>
    <message>
        <source>Smart Lossless</source>
        <translation>Sin pérdida inteligente</translation>
    </message>
    <message>
        <source>Social</source>
        <translation>Redes sociales</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>Suaves</translation>
    </message>
    <message>
        <source>Soft Chime</source>
        <translation>Campanilla suave</translation>
    </message>
    <message>
        <source>Soft Tap</source>
        <translation>Toque suave</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Actualización de software</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Sólido</translation>
    </message>
    <message>
        <source>Solid Redaction</source>
        <translation>Ocultación opaca</translation>
    </message>
    <message>
        <source>Some clients preserve this marker; original references work even when they do not.</source>
        <translation>Algunos clientes conservan este marcador; las referencias a originales funcionan aunque no lo hagan.</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>Sound volume</source>
        <translation>Volumen del sonido</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Source Application</source>
        <translation>Aplicación de origen</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Space + Drag</source>
        <translation>Espacio + arrastrar</translation>
    </message>
    <message>
        <source>Spotlight</source>
        <translation>Foco</translation>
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
        <translation>Color inicial</translation>
    </message>
    <message>
        <source>Step Counter</source>
        <translation>Pasos numerados</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Almacenamiento</translation>
    </message>
    <message>
        <source>Storage Policy</source>
        <translation>Política de almacenamiento</translation>
    </message>
    <message>
        <source>Storage Usage</source>
        <translation>Uso del almacenamiento</translation>
    </message>
    <message>
        <source>Storage used</source>
        <translation>Almacenamiento usado</translation>
    </message>
    <message>
        <source>Stored locally</source>
        <translation>Guardado localmente</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Trazo</translation>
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
        <translation>Sugerir color de fondo</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Atardecer</translation>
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
        <translation>Idioma del sistema</translation>
    </message>
    <message>
        <source>System Permissions</source>
        <translation>Permisos del sistema</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Tapered Arrow</source>
        <translation>Flecha afilada</translation>
    </message>
    <message>
        <source>Technical Details</source>
        <translation>Detalles técnicos</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>Test Image</source>
        <translation>Imagen de prueba</translation>
    </message>
    <message>
        <source>Test Translation</source>
        <translation>Probar traducción</translation>
    </message>
    <message>
        <source>Test upload succeeded</source>
        <translation>La subida de prueba se completó</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Text Background</source>
        <translation>Fondo del texto</translation>
    </message>
    <message>
        <source>Text Recognition</source>
        <translation>Reconocimiento de texto</translation>
    </message>
    <message>
        <source>Text Recognition &amp; Translation</source>
        <translation>Reconocimiento de texto y traducción</translation>
    </message>
    <message>
        <source>Text Size</source>
        <translation>Tamaño del texto</translation>
    </message>
    <message>
        <source>Text copied to clipboard</source>
        <translation>Texto copiado al portapapeles</translation>
    </message>
    <message>
        <source>Text recognition failed. Try again.</source>
        <translation>Falló el reconocimiento de texto. Vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>Text recognition is not available. Install the Tesseract language data and try again.</source>
        <translation>El reconocimiento de texto no está disponible. Instala los datos de idioma de Tesseract y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>Text recognition took too long. Try again with this image or select a smaller area.</source>
        <translation>El reconocimiento de texto tardó demasiado. Vuelve a intentarlo con esta imagen o selecciona un área más pequeña.</translation>
    </message>
    <message>
        <source>Text recognition was interrupted. Try again.</source>
        <translation>Se interrumpió el reconocimiento de texto. Vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Textura</translation>
    </message>
    <message>
        <source>That shortcut is already in use.</source>
        <translation>Ese atajo ya está en uso.</translation>
    </message>
    <message>
        <source>That shortcut is assigned to another Quillarbor action.</source>
        <translation>Ese atajo está asignado a otra acción de Quillarbor.</translation>
    </message>
    <message>
        <source>The Quick Panel shortcut could not be registered. Choose another shortcut in Settings.</source>
        <translation>No se pudo registrar el atajo del panel rápido. Elige otro atajo en Configuración.</translation>
    </message>
    <message>
        <source>The Quillarbor pairing request timed out.</source>
        <translation>Se agotó el tiempo de la solicitud de emparejamiento de Quillarbor.</translation>
    </message>
    <message>
        <source>The Quillarbor pairing request was denied.</source>
        <translation>Se ha rechazado la solicitud de emparejamiento de Quillarbor.</translation>
    </message>
    <message>
        <source>The X server&apos;s %@ extension</source>
        <translation>La extensión %@ del servidor X</translation>
    </message>
    <message>
        <source>The answer was too large to read.</source>
        <translation>La respuesta era demasiado grande para leerla.</translation>
    </message>
    <message>
        <source>The approval could not be saved.</source>
        <translation>No se pudo guardar la aprobación.</translation>
    </message>
    <message>
        <source>The capture overlay could not take the keyboard. Close the window holding it and try again.</source>
        <translation>La superposición de captura no pudo tomar el control del teclado. Cierra la ventana que lo retiene y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>The capture was interrupted because a display changed.</source>
        <translation>Se interrumpió la captura porque cambió una pantalla.</translation>
    </message>
    <message>
        <source>The clipboard does not contain an image.</source>
        <translation>El portapapeles no contiene ninguna imagen.</translation>
    </message>
    <message>
        <source>The connection configuration could not be read.</source>
        <translation>No se pudo leer la configuración de la conexión.</translation>
    </message>
    <message>
        <source>The connection to the translation service broke off. Try again.</source>
        <translation>Se cortó la conexión con el servicio de traducción. Vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>The denial could not be saved.</source>
        <translation>No se pudo guardar la denegación.</translation>
    </message>
    <message>
        <source>The disk that holds the history is read-only.</source>
        <translation>El disco que contiene el historial es de solo lectura.</translation>
    </message>
    <message>
        <source>The downloaded update does not match its SHA-256 checksum, so it was not installed.</source>
        <translation>La actualización descargada no coincide con su suma de comprobación SHA-256, así que no se instaló.</translation>
    </message>
    <message>
        <source>The downloaded update is not the size the update information gives, so it was not installed.</source>
        <translation>La actualización descargada no tiene el tamaño que indica la información de actualización, así que no se instaló.</translation>
    </message>
    <message>
        <source>The existing quillarbor registration is not managed by Quillarbor.</source>
        <translation>El registro quillarbor existente no está gestionado por Quillarbor.</translation>
    </message>
    <message>
        <source>The file couldn’t be saved.</source>
        <translation>No se pudo guardar el archivo.</translation>
    </message>
    <message>
        <source>The full-resolution image is unavailable.</source>
        <translation>La imagen a resolución completa no está disponible.</translation>
    </message>
    <message>
        <source>The global shortcut works while Quillarbor is running, even when another app is active.</source>
        <translation>El atajo global funciona mientras Quillarbor está en ejecución, incluso cuando hay otra aplicación activa.</translation>
    </message>
    <message>
        <source>The host closed the connection.</source>
        <translation>El servidor cerró la conexión.</translation>
    </message>
    <message>
        <source>The host did not return a valid image URL. Check your upload history before retrying.</source>
        <translation>El servicio no devolvió una URL de imagen válida. Revisa tu historial de subidas antes de reintentarlo.</translation>
    </message>
    <message>
        <source>The host name could not be found.</source>
        <translation>No se encontró el nombre del servidor.</translation>
    </message>
    <message>
        <source>The host refused the connection.</source>
        <translation>El servidor rechazó la conexión.</translation>
    </message>
    <message>
        <source>The host&apos;s certificate could not be verified.</source>
        <translation>No se pudo verificar el certificado del servidor.</translation>
    </message>
    <message>
        <source>The image could not be read for the upload.</source>
        <translation>No se pudo leer la imagen para subirla.</translation>
    </message>
    <message>
        <source>The image could not be rendered.</source>
        <translation>No se pudo representar la imagen.</translation>
    </message>
    <message>
        <source>The image exceeds the host&apos;s upload limit. Choose compression in Image Hosting settings.</source>
        <translation>La imagen supera el límite de subida del servicio. Elige una compresión en la configuración de Alojamiento de imágenes.</translation>
    </message>
    <message>
        <source>The image host could not be reached. Check your connection and try again.</source>
        <translation>No se pudo contactar con el servicio de imágenes. Comprueba tu conexión y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>The image host did not answer in time. Check your upload history before retrying.</source>
        <translation>El servicio de imágenes no respondió a tiempo. Revisa tu historial de subidas antes de reintentarlo.</translation>
    </message>
    <message>
        <source>The image host rejected the request. Check your upload history before retrying.</source>
        <translation>El servicio de imágenes rechazó la solicitud. Revisa tu historial de subidas antes de reintentarlo.</translation>
    </message>
    <message>
        <source>The image host&apos;s quota or rate limit was reached. Try again later.</source>
        <translation>Se alcanzó la cuota o el límite de solicitudes del servicio de imágenes. Vuelve a intentarlo más tarde.</translation>
    </message>
    <message>
        <source>The installed MCP server or prompt hook failed its health check.</source>
        <translation>El servidor MCP o el hook de prompt instalado no ha superado la comprobación de estado.</translation>
    </message>
    <message>
        <source>The item could not be placed on the clipboard.</source>
        <translation>No se pudo colocar el elemento en el portapapeles.</translation>
    </message>
    <message>
        <source>The limit applies only to active non-favorite history. Recently Deleted, favorites, screenshot projects and the database are separate.</source>
        <translation>El límite solo se aplica al historial activo de no favoritos. Eliminado recientemente, los favoritos, los proyectos de captura y la base de datos van aparte.</translation>
    </message>
    <message>
        <source>The operation failed.</source>
        <translation>La operación falló.</translation>
    </message>
    <message>
        <source>The original image could not be read.</source>
        <translation>No se pudo leer la imagen original.</translation>
    </message>
    <message>
        <source>The pairing request could not be saved.</source>
        <translation>No se pudo guardar la solicitud de emparejamiento.</translation>
    </message>
    <message>
        <source>The path could not be placed on the clipboard.</source>
        <translation>No se pudo colocar la ruta en el portapapeles.</translation>
    </message>
    <message>
        <source>The preview could not be shown: %1</source>
        <translation>No se pudo mostrar la vista previa: %1</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>No se pudo iniciar la impresora.</translation>
    </message>
    <message>
        <source>The printer stopped before the last page.</source>
        <translation>La impresora se detuvo antes de la última página.</translation>
    </message>
    <message>
        <source>The private local folder containing history data.</source>
        <translation>La carpeta local privada que contiene los datos del historial.</translation>
    </message>
    <message>
        <source>The prompt event did not arrive in time.</source>
        <translation>El evento del prompt no ha llegado a tiempo.</translation>
    </message>
    <message>
        <source>The prompt event is too large.</source>
        <translation>El evento del prompt es demasiado grande.</translation>
    </message>
    <message>
        <source>The prompt&apos;s images could not be identified in time.</source>
        <translation>No se pudieron identificar a tiempo las imágenes del prompt.</translation>
    </message>
    <message>
        <source>The public image URL must allow viewing without signing in. It is separate from the upload endpoint.</source>
        <translation>La URL pública de las imágenes debe permitir verlas sin iniciar sesión. Es distinta del endpoint de subida.</translation>
    </message>
    <message>
        <source>The relative path could not be copied.</source>
        <translation>No se pudo copiar la ruta relativa.</translation>
    </message>
    <message>
        <source>The repaired MCP server failed its health check.</source>
        <translation>El servidor MCP reparado no ha superado la comprobación de estado.</translation>
    </message>
    <message>
        <source>The saved credentials will be removed. Uploaded images will remain on the host.</source>
        <translation>Se quitarán las credenciales guardadas. Las imágenes subidas permanecerán en el servicio.</translation>
    </message>
    <message>
        <source>The screen image could not be read.</source>
        <translation>No se pudo leer la imagen de la pantalla.</translation>
    </message>
    <message>
        <source>The screenshot could not be copied.</source>
        <translation>No se pudo copiar la captura de pantalla.</translation>
    </message>
    <message>
        <source>The screenshot could not be rendered.</source>
        <translation>No se pudo representar la captura de pantalla.</translation>
    </message>
    <message>
        <source>The screenshot could not be shared: %1</source>
        <translation>No se pudo compartir la captura de pantalla: %1</translation>
    </message>
    <message>
        <source>The screenshot shortcut is in use. Choose another shortcut in Settings.</source>
        <translation>El atajo de captura de pantalla está en uso. Elige otro atajo en Configuración.</translation>
    </message>
    <message>
        <source>The selected application does not have a desktop-file id.</source>
        <translation>La aplicación seleccionada no tiene un identificador de archivo .desktop.</translation>
    </message>
    <message>
        <source>The selected items use different tools.</source>
        <translation>Los elementos seleccionados usan herramientas distintas.</translation>
    </message>
    <message>
        <source>The selected shortcut could not be registered.</source>
        <translation>No se pudo registrar el atajo seleccionado.</translation>
    </message>
    <message>
        <source>The selected window changed. Return to it and click Start, or scroll manually.</source>
        <translation>La ventana seleccionada cambió. Vuelve a ella y pulsa Iniciar, o desplázate manualmente.</translation>
    </message>
    <message>
        <source>The text could not be placed on the clipboard.</source>
        <translation>No se pudo colocar el texto en el portapapeles.</translation>
    </message>
    <message>
        <source>The total number of entries currently in your library.</source>
        <translation>El número total de elementos que hay ahora en tu biblioteca.</translation>
    </message>
    <message>
        <source>The transfer failed.</source>
        <translation>La transferencia falló.</translation>
    </message>
    <message>
        <source>The translation service could not be reached. Try again.</source>
        <translation>No se pudo contactar con el servicio de traducción. Vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>The translation service did not answer in time. Try again.</source>
        <translation>El servicio de traducción no respondió a tiempo. Vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>The translation service returned no text. Try again.</source>
        <translation>El servicio de traducción no devolvió ningún texto. Vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>The update archive could not be read: %@</source>
        <translation>No se pudo leer el archivo comprimido de la actualización: %@</translation>
    </message>
    <message>
        <source>The update archive holds too many entries.</source>
        <translation>El archivo comprimido de la actualización contiene demasiadas entradas.</translation>
    </message>
    <message>
        <source>The update archive holds version %@ instead of %@.</source>
        <translation>El archivo comprimido de la actualización contiene la versión %@ en lugar de la %@.</translation>
    </message>
    <message>
        <source>The update archive is damaged: %@</source>
        <translation>El archivo comprimido de la actualización está dañado: %@</translation>
    </message>
    <message>
        <source>The update archive is not a complete Quillarbor release, so it was not installed.</source>
        <translation>El archivo comprimido de la actualización no contiene una versión completa de Quillarbor, así que no se instaló.</translation>
    </message>
    <message>
        <source>The update archive unpacks to too much data.</source>
        <translation>El archivo comprimido de la actualización ocupa demasiado al descomprimirse.</translation>
    </message>
    <message>
        <source>The update could not be downloaded: %@</source>
        <translation>No se pudo descargar la actualización: %@</translation>
    </message>
    <message>
        <source>The update could not be installed: %@: %@</source>
        <translation>No se pudo instalar la actualización: %@: %@</translation>
    </message>
    <message>
        <source>The update could not be saved: %@</source>
        <translation>No se pudo guardar la actualización: %@</translation>
    </message>
    <message>
        <source>The update could not be unpacked: %@: %@</source>
        <translation>No se pudo descomprimir la actualización: %@: %@</translation>
    </message>
    <message>
        <source>The update failed</source>
        <translation>Falló la actualización</translation>
    </message>
    <message>
        <source>The update information could not be read.</source>
        <translation>No se pudo leer la información de actualización.</translation>
    </message>
    <message>
        <source>The update information is larger than 1 MiB.</source>
        <translation>La información de actualización ocupa más de 1 MiB.</translation>
    </message>
    <message>
        <source>The update information is not signed by Quillarbor&apos;s developers, so it was ignored.</source>
        <translation>La información de actualización no está firmada por los desarrolladores de Quillarbor, así que se ignoró.</translation>
    </message>
    <message>
        <source>The update information is older than information Quillarbor received before, so it was ignored.</source>
        <translation>La información de actualización es más antigua que la que Quillarbor ya había recibido, así que se ignoró.</translation>
    </message>
    <message>
        <source>The update is installed when Quillarbor quits. Relaunch now to start using it.</source>
        <translation>La actualización se instala al salir de Quillarbor. Reinicia ahora para empezar a usarla.</translation>
    </message>
    <message>
        <source>The update server answered with status %@.</source>
        <translation>El servidor de actualizaciones respondió con el estado %@.</translation>
    </message>
    <message>
        <source>The update server could not be reached: %@</source>
        <translation>No se pudo contactar con el servidor de actualizaciones: %@</translation>
    </message>
    <message>
        <source>The update server did not answer over a secure connection (HTTPS), so nothing was downloaded.</source>
        <translation>El servidor de actualizaciones no respondió mediante una conexión segura (HTTPS), así que no se descargó nada.</translation>
    </message>
    <message>
        <source>The update server did not answer within 30 seconds.</source>
        <translation>El servidor de actualizaciones no respondió en 30 segundos.</translation>
    </message>
    <message>
        <source>The update server sent a larger file than the update information gives.</source>
        <translation>El servidor de actualizaciones envió un archivo más grande de lo que indica la información de actualización.</translation>
    </message>
    <message>
        <source>The update server stopped answering for 30 seconds.</source>
        <translation>El servidor de actualizaciones dejó de responder durante 30 segundos.</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a file with set-id bits (&quot;%@&quot;).</source>
        <translation>No se instaló la actualización: su archivo comprimido contiene un archivo con bits set-id (“%@”).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a path that leads outside its folder (&quot;%@&quot;).</source>
        <translation>No se instaló la actualización: su archivo comprimido contiene una ruta que sale de su carpeta (“%@”).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a path through a file (&quot;%@&quot;).</source>
        <translation>No se instaló la actualización: su archivo comprimido contiene una ruta que pasa por un archivo (“%@”).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds an entry that is not a plain file or folder (&quot;%@&quot;).</source>
        <translation>No se instaló la actualización: su archivo comprimido contiene una entrada que no es un archivo normal ni una carpeta (“%@”).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds the same path twice (&quot;%@&quot;).</source>
        <translation>No se instaló la actualización: su archivo comprimido contiene la misma ruta dos veces (“%@”).</translation>
    </message>
    <message>
        <source>The update&apos;s program is not executable.</source>
        <translation>El programa de la actualización no es ejecutable.</translation>
    </message>
    <message>
        <source>There is nothing to print.</source>
        <translation>No hay nada que imprimir.</translation>
    </message>
    <message>
        <source>These items will be removed from this library and cannot be restored.</source>
        <translation>Estos elementos se quitarán de esta biblioteca y no se podrán restaurar.</translation>
    </message>
    <message>
        <source>This connection will be able to search saved clipboard text and file paths. Other connections keep their own permissions.</source>
        <translation>Esta conexión podrá buscar en el texto guardado del portapapeles y en las rutas de archivos. Las demás conexiones mantienen sus propios permisos.</translation>
    </message>
    <message>
        <source>This copy of Quillarbor is managed by your system. Update it through your package manager.</source>
        <translation>Esta copia de Quillarbor la gestiona tu sistema. Actualízala con tu gestor de paquetes.</translation>
    </message>
    <message>
        <source>This copy of Quillarbor was not installed from a Quillarbor release folder of your own, so it cannot replace itself. Update it through your package manager.</source>
        <translation>Esta copia de Quillarbor no se instaló desde una carpeta de versión de Quillarbor propia, así que no puede reemplazarse a sí misma. Actualízala con tu gestor de paquetes.</translation>
    </message>
    <message>
        <source>This document cannot be previewed: the preview engine could not be loaded.</source>
        <translation>No se puede mostrar la vista previa de este documento: no se pudo cargar el motor de vista previa.</translation>
    </message>
    <message>
        <source>This grants access only to exactly matched images in the current prompt and allows copies into its current workspace. Clipboard history search remains off.</source>
        <translation>Esto concede acceso solo a las imágenes que coinciden exactamente en el prompt actual y permite copiarlas en su espacio de trabajo actual. La búsqueda en el historial del portapapeles sigue desactivada.</translation>
    </message>
    <message>
        <source>This image format cannot be uploaded without losing quality or animation. Choose another host or format.</source>
        <translation>Este formato de imagen no se puede subir sin perder calidad o animación. Elige otro servicio u otro formato.</translation>
    </message>
    <message>
        <source>This image format is not supported.</source>
        <translation>Este formato de imagen no es compatible.</translation>
    </message>
    <message>
        <source>This image is too large. Export a smaller area or separate sections.</source>
        <translation>Esta imagen es demasiado grande. Exporta un área más pequeña o secciones por separado.</translation>
    </message>
    <message>
        <source>This image project is invalid or too large.</source>
        <translation>Este proyecto de imagen no es válido o es demasiado grande.</translation>
    </message>
    <message>
        <source>This revokes the local credential. Remove the copied Quillarbor configuration from your client separately. Other connections are unaffected.</source>
        <translation>Esto revoca la credencial local. Quita por separado la configuración de Quillarbor copiada en tu cliente. Las demás conexiones no se ven afectadas.</translation>
    </message>
    <message>
        <source>This text could not be rendered, so it is shown as plain text.</source>
        <translation>Este texto no se pudo representar, así que se muestra como texto sin formato.</translation>
    </message>
    <message>
        <source>This text is no longer in the history.</source>
        <translation>Este texto ya no está en el historial.</translation>
    </message>
    <message>
        <source>Tints</source>
        <translation>Tonos</translation>
    </message>
    <message>
        <source>Toggle Favorite</source>
        <translation>Marcar o desmarcar como favorito</translation>
    </message>
    <message>
        <source>Toggle Inspector</source>
        <translation>Mostrar u ocultar inspector</translation>
    </message>
    <message>
        <source>Tool keys work on the canvas. Text fields keep normal typing.</source>
        <translation>Las teclas de herramienta funcionan en el lienzo. En los campos de texto se escribe con normalidad.</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Barra de herramientas</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Herramientas</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation>Arriba a la izquierda</translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation>Arriba a la derecha</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>Traducir</translation>
    </message>
    <message>
        <source>Translate Into</source>
        <translation>Traducir a</translation>
    </message>
    <message>
        <source>Translating…</source>
        <translation>Traduciendo…</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Traducción</translation>
    </message>
    <message>
        <source>Translation Result</source>
        <translation>Resultado de la traducción</translation>
    </message>
    <message>
        <source>Translation Service</source>
        <translation>Servicio de traducción</translation>
    </message>
    <message>
        <source>Translation copied to clipboard</source>
        <translation>Traducción copiada al portapapeles</translation>
    </message>
    <message>
        <source>Translation failed (%d).</source>
        <translation>Falló la traducción (%d).</translation>
    </message>
    <message>
        <source>Translation failed (%d): %@</source>
        <translation>Falló la traducción (%d): %@</translation>
    </message>
    <message>
        <source>Translation is not available in this version of Quillarbor.</source>
        <translation>La traducción no está disponible en esta versión de Quillarbor.</translation>
    </message>
    <message>
        <source>Translucent Quick Panel</source>
        <translation>Panel rápido translúcido</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Volver a intentarlo</translation>
    </message>
    <message>
        <source>Try a different word or filter.</source>
        <translation>Prueba con otra palabra u otro filtro.</translation>
    </message>
    <message>
        <source>Try another search or filter.</source>
        <translation>Prueba con otra búsqueda u otro filtro.</translation>
    </message>
    <message>
        <source>Turn off to capture Quillarbor windows. Capture controls are always excluded.</source>
        <translation>Desactívalo para capturar las ventanas de Quillarbor. Los controles de captura siempre se excluyen.</translation>
    </message>
    <message>
        <source>Turn on the %@ extension in the X server&apos;s configuration.</source>
        <translation>Activa la extensión %@ en la configuración del servidor X.</translation>
    </message>
    <message>
        <source>Turn on “Launch at login” in Quillarbor&apos;s General settings.</source>
        <translation>Activa “Abrir al iniciar sesión” en la configuración General de Quillarbor.</translation>
    </message>
    <message>
        <source>Type shortcut</source>
        <translation>Escribe el atajo</translation>
    </message>
    <message>
        <source>Type to search. Tab enters results, arrow keys select, Return pastes, and Space previews. Right-click a card for its actions.</source>
        <translation>Escribe para buscar. Tab entra en los resultados, las flechas seleccionan, Enter pega y Espacio muestra la vista previa. Haz clic derecho en una tarjeta para ver sus acciones.</translation>
    </message>
    <message>
        <source>UU Remote</source>
        <translation>UU Remote</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>No disponible</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Undo Section</source>
        <translation>Deshacer sección</translation>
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
        <translation>MCP universal · invocación manual</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>Unknown App</source>
        <translation>Aplicación desconocida</translation>
    </message>
    <message>
        <source>Unknown command %@.</source>
        <translation>Comando desconocido %@.</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Ilimitado</translation>
    </message>
    <message>
        <source>Unlock Annotation</source>
        <translation>Desbloquear anotación</translation>
    </message>
    <message>
        <source>Unlock Pinned Images</source>
        <translation>Desbloquear imágenes fijadas</translation>
    </message>
    <message>
        <source>Unlock position</source>
        <translation>Desbloquear posición</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>Actualización disponible</translation>
    </message>
    <message>
        <source>Update this connection without pairing again or changing its permissions.</source>
        <translation>Actualiza esta conexión sin volver a emparejar ni cambiar sus permisos.</translation>
    </message>
    <message>
        <source>Updates are not available in this build of Quillarbor.</source>
        <translation>Las actualizaciones no están disponibles en esta compilación de Quillarbor.</translation>
    </message>
    <message>
        <source>Updates are not available: the update feed address is not HTTPS.</source>
        <translation>Las actualizaciones no están disponibles: la dirección del canal de actualizaciones no es HTTPS.</translation>
    </message>
    <message>
        <source>Updates are not available: this build of Quillarbor carries no update feed address or signing key.</source>
        <translation>Las actualizaciones no están disponibles: esta compilación de Quillarbor no incluye dirección del canal de actualizaciones ni clave de firma.</translation>
    </message>
    <message>
        <source>Updates are not checked while Quillarbor runs in test mode.</source>
        <translation>No se buscan actualizaciones mientras Quillarbor se ejecuta en modo de prueba.</translation>
    </message>
    <message>
        <source>Updating image…</source>
        <translation>Actualizando la imagen…</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Upload Format</source>
        <translation>Formato de subida</translation>
    </message>
    <message>
        <source>Upload History</source>
        <translation>Historial de subidas</translation>
    </message>
    <message>
        <source>Upload Image</source>
        <translation>Subir imagen</translation>
    </message>
    <message>
        <source>Upload Preferences</source>
        <translation>Opciones de subida</translation>
    </message>
    <message>
        <source>Upload access denied. Check your credentials and bucket permissions.</source>
        <translation>Acceso de subida denegado. Comprueba tus credenciales y los permisos del bucket.</translation>
    </message>
    <message>
        <source>Upload complete</source>
        <translation>Subida completada</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>Falló la subida</translation>
    </message>
    <message>
        <source>Upload interrupted. Check your upload history before retrying.</source>
        <translation>Subida interrumpida. Revisa tu historial de subidas antes de reintentarlo.</translation>
    </message>
    <message>
        <source>Upload selected images directly to your own image hosting account.</source>
        <translation>Sube las imágenes seleccionadas directamente a tu propia cuenta de alojamiento de imágenes.</translation>
    </message>
    <message>
        <source>Upload to</source>
        <translation>Subir a</translation>
    </message>
    <message>
        <source>Upload to Image Host</source>
        <translation>Subir al servicio de imágenes</translation>
    </message>
    <message>
        <source>Upload to Image Host…</source>
        <translation>Subir al servicio de imágenes…</translation>
    </message>
    <message>
        <source>Uploaded images will remain on the host.</source>
        <translation>Las imágenes subidas permanecerán en el servicio.</translation>
    </message>
    <message>
        <source>Uploaded, but the public image URL could not be verified. Check the public domain and access settings.</source>
        <translation>Se subió, pero no se pudo verificar la URL pública de la imagen. Comprueba el dominio público y la configuración de acceso.</translation>
    </message>
    <message>
        <source>Uploaded; check image link</source>
        <translation>Subida; comprueba el enlace de la imagen</translation>
    </message>
    <message>
        <source>Uploading…</source>
        <translation>Subiendo…</translation>
    </message>
    <message>
        <source>Uploads a small sample image to your host. It remains there until you delete it on the host&apos;s website.</source>
        <translation>Sube una pequeña imagen de muestra a tu servicio. Permanecerá allí hasta que la elimines en el sitio web del servicio.</translation>
    </message>
    <message>
        <source>Usage against the current non-favorite storage limit.</source>
        <translation>Uso respecto al límite actual de almacenamiento de no favoritos.</translation>
    </message>
    <message>
        <source>Usage: %@</source>
        <translation>Uso: %@</translation>
    </message>
    <message>
        <source>Use 0 for free sizing. Release the mouse to capture; Escape cancels.</source>
        <translation>Usa 0 para un tamaño libre. Suelta el ratón para capturar; Esc cancela.</translation>
    </message>
    <message>
        <source>Use Copy Original Image Reference on an image, then paste into your agent. It reads only those exact originals. Full clipboard history is a separate permission.</source>
        <translation>Usa Copiar referencia a la imagen original en una imagen y luego pégala en tu agente. Solo leerá esos originales exactos. El historial completo del portapapeles es un permiso aparte.</translation>
    </message>
    <message>
        <source>Use PNG</source>
        <translation>Usar PNG</translation>
    </message>
    <message>
        <source>Use Workspace</source>
        <translation>Usar espacio de trabajo</translation>
    </message>
    <message>
        <source>Use compact history rows</source>
        <translation>Usar filas compactas en el historial</translation>
    </message>
    <message>
        <source>Use the system appearance or keep Quillarbor light or dark.</source>
        <translation>Usa la apariencia del sistema o mantén Quillarbor en claro u oscuro.</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Usado</translation>
    </message>
    <message>
        <source>Used for automatic paste and automatic scrolling. Manual copying and scrolling remain available.</source>
        <translation>Se usa para el pegado automático y el desplazamiento automático. La copia y el desplazamiento manuales siguen disponibles.</translation>
    </message>
    <message>
        <source>Used for screenshots and screen text recognition. Images are processed on this computer.</source>
        <translation>Se usa para las capturas de pantalla y el reconocimiento de texto de la pantalla. Las imágenes se procesan en este equipo.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Version %@ available</source>
        <translation>Versión %@ disponible</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Vertical Position</source>
        <translation>Posición vertical</translation>
    </message>
    <message>
        <source>Vibrant</source>
        <translation>Vivos</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>Ver original</translation>
    </message>
    <message>
        <source>View update %@</source>
        <translation>Ver actualización %@</translation>
    </message>
    <message>
        <source>Violet Glow</source>
        <translation>Resplandor violeta</translation>
    </message>
    <message>
        <source>Waiting for a stable overlap. Scroll slowly or pause animations.</source>
        <translation>Esperando una superposición estable. Desplázate despacio o pausa las animaciones.</translation>
    </message>
    <message>
        <source>Wallpaper</source>
        <translation>Fondo de escritorio</translation>
    </message>
    <message>
        <source>Warm Paper</source>
        <translation>Papel crema</translation>
    </message>
    <message>
        <source>Water Drop</source>
        <translation>Gota de agua</translation>
    </message>
    <message>
        <source>Waves</source>
        <translation>Ondas</translation>
    </message>
    <message>
        <source>WebP Compression</source>
        <translation>Compresión WebP</translation>
    </message>
    <message>
        <source>When hidden, use the tray icon or shortcut. Open image editors temporarily keep Quillarbor in the task bar and the window switcher.</source>
        <translation>Si está oculto, usa el icono de la bandeja o el atajo. Los editores de imágenes abiertos mantienen Quillarbor temporalmente en la barra de tareas y en el selector de ventanas.</translation>
    </message>
    <message>
        <source>When off, a new screenshot or image opens in place of the editor already on screen. Earlier images stay in Recent Images.</source>
        <translation>Si está desactivado, una nueva captura o imagen se abre en lugar del editor que ya está en pantalla. Las imágenes anteriores se quedan en Imágenes recientes.</translation>
    </message>
    <message>
        <source>Where matched source files are copied for connected agents.</source>
        <translation>Dónde se copian los archivos de origen coincidentes para los agentes conectados.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Window Outline</source>
        <translation>Contorno de la ventana</translation>
    </message>
    <message>
        <source>Window Shadow</source>
        <translation>Sombra de la ventana</translation>
    </message>
    <message>
        <source>Wood Tap</source>
        <translation>Golpe de madera</translation>
    </message>
    <message>
        <source>Workspace</source>
        <translation>Espacio de trabajo</translation>
    </message>
    <message>
        <source>Workspace updated</source>
        <translation>Espacio de trabajo actualizado</translation>
    </message>
    <message>
        <source>X Post</source>
        <translation>Publicación de X</translation>
    </message>
    <message>
        <source>YouTube Thumbnail</source>
        <translation>Miniatura de YouTube</translation>
    </message>
    <message>
        <source>Your open screenshots were kept. Save them, then quit again.</source>
        <translation>Se conservaron tus capturas abiertas. Guárdalas y vuelve a salir.</translation>
    </message>
    <message>
        <source>Your text</source>
        <translation>Tu texto</translation>
    </message>
    <message>
        <source>You’re up to date!</source>
        <translation>¡Estás al día!</translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>Cero KB</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Zoom In Canvas</source>
        <translation>Ampliar lienzo</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Reducir</translation>
    </message>
    <message>
        <source>Zoom Out Canvas</source>
        <translation>Reducir lienzo</translation>
    </message>
    <message numerus="yes">
        <source>and %lld more</source>
        <translation>
            <numerusform>y %lld más</numerusform>
            <numerusform>y %lld más</numerusform>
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
        <translation>comprobar la conexión del agente (%@ para una línea JSON);</translation>
    </message>
    <message>
        <source>exits with status 1 when a part is unavailable</source>
        <translation>termina con el estado 1 si una parte no está disponible</translation>
    </message>
    <message>
        <source>it holds no picture this application reads</source>
        <translation>no contiene ninguna imagen que esta aplicación pueda leer</translation>
    </message>
    <message>
        <source>pair the agent with Quillarbor and install its integration</source>
        <translation>emparejar el agente con Quillarbor e instalar su integración</translation>
    </message>
    <message>
        <source>pointer and selections</source>
        <translation>puntero y selecciones</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>quillarborctl did not finish in time.</source>
        <translation>quillarborctl no terminó a tiempo.</translation>
    </message>
    <message>
        <source>quillarborctl must run from the Quillarbor app bundle.</source>
        <translation>quillarborctl debe ejecutarse desde la instalación de Quillarbor.</translation>
    </message>
    <message>
        <source>reinstall the agent&apos;s integration for the helpers beside this program</source>
        <translation>reinstalar la integración del agente para los programas auxiliares junto a este programa</translation>
    </message>
    <message>
        <source>remove the agent&apos;s integration</source>
        <translation>quitar la integración del agente</translation>
    </message>
    <message>
        <source>screen layout</source>
        <translation>disposición de las pantallas</translation>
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
        <translation>el lector de archivos comprimidos</translation>
    </message>
    <message>
        <source>the file is missing or not a regular file</source>
        <translation>el archivo no existe o no es un archivo normal</translation>
    </message>
    <message>
        <source>the image reader is not installed</source>
        <translation>el lector de imágenes no está instalado</translation>
    </message>
    <message>
        <source>the same as %@</source>
        <translation>igual que %@</translation>
    </message>
    <message>
        <source>window images</source>
        <translation>imágenes de ventanas</translation>
    </message>
    <message>
        <source>© Wynmora. Quillarbor keeps your history on this computer.</source>
        <translation>© Wynmora. Quillarbor guarda tu historial en este equipo.</translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
</context>
</TS>
