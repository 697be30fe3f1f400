<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Quillarbor</name>
    <message>
        <source>&quot;%@&quot; did not finish within %@ seconds and was stopped.</source>
        <translation>„%@“ wurde nicht innerhalb von %@ Sekunden beendet und daher angehalten.</translation>
    </message>
    <message>
        <source>&quot;%@&quot; failed with exit status %@.</source>
        <translation>„%@“ ist mit dem Exit-Status %@ fehlgeschlagen.</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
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
        <translation>%@ Prüfen Sie Ihren Upload-Verlauf, bevor Sie es erneut versuchen.</translation>
    </message>
    <message>
        <source>%@ Rollback also failed: %@</source>
        <translation>%@ Auch das Zurücksetzen ist fehlgeschlagen: %@</translation>
    </message>
    <message>
        <source>%@ Rollback failed: %@</source>
        <translation>%@ Das Zurücksetzen ist fehlgeschlagen: %@</translation>
    </message>
    <message>
        <source>%@ also holds %@</source>
        <translation>%@ enthält zusätzlich %@</translation>
    </message>
    <message>
        <source>%@ has no %@</source>
        <translation>In %@ fehlt %@</translation>
    </message>
    <message>
        <source>%@ is not a JSON object.</source>
        <translation>%@ ist kein JSON-Objekt.</translation>
    </message>
    <message>
        <source>%@ is not a folder of yours</source>
        <translation>%@ ist kein Ordner, der Ihnen gehört</translation>
    </message>
    <message>
        <source>%@ is not a folder of yours alone</source>
        <translation>%@ ist kein Ordner, der allein Ihnen gehört</translation>
    </message>
    <message>
        <source>%@ is not a plain file or folder</source>
        <translation>%@ ist weder eine gewöhnliche Datei noch ein Ordner</translation>
    </message>
    <message>
        <source>%@ is not connected to Quillarbor. Start the connection from Quillarbor&apos;s agent settings.</source>
        <translation>%@ ist nicht mit Quillarbor verbunden. Starten Sie die Verbindung in den Agenteneinstellungen von Quillarbor.</translation>
    </message>
    <message>
        <source>%@ is not inside a release folder</source>
        <translation>%@ liegt nicht in einem Programmordner von Quillarbor</translation>
    </message>
    <message>
        <source>%@ is not part of the release</source>
        <translation>%@ gehört nicht zu dieser Quillarbor-Version</translation>
    </message>
    <message>
        <source>%@ is not valid JSON: %@</source>
        <translation>%@ ist kein gültiges JSON: %@</translation>
    </message>
    <message>
        <source>%@ is not valid JSON: the top level is neither an object nor an array.</source>
        <translation>%@ ist kein gültiges JSON: Die oberste Ebene ist weder ein Objekt noch ein Array.</translation>
    </message>
    <message>
        <source>%@ is not valid TOML: %@ (line %@, column %@).</source>
        <translation>%@ ist kein gültiges TOML: %@ (Zeile %@, Spalte %@).</translation>
    </message>
    <message>
        <source>%@ is not yours alone</source>
        <translation>%@ gehört nicht allein Ihnen</translation>
    </message>
    <message>
        <source>%@ is required.</source>
        <translation>%@ ist erforderlich.</translation>
    </message>
    <message>
        <source>%@ options</source>
        <translation>Optionen für %@</translation>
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
            <numerusform>%lld Datei</numerusform>
            <numerusform>%lld Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld items</source>
        <translation>
            <numerusform>%lld Eintrag</numerusform>
            <numerusform>%lld Einträge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld minutes</source>
        <translation>
            <numerusform>%lld Minute</numerusform>
            <numerusform>%lld Minuten</numerusform>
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
            <numerusform>%lld Sekunde</numerusform>
            <numerusform>%lld Sekunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld selected</source>
        <translation>
            <numerusform>%lld ausgewählt</numerusform>
            <numerusform>%lld ausgewählt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld times</source>
        <translation>
            <numerusform>%lld-mal</numerusform>
            <numerusform>%lld-mal</numerusform>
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
            <numerusform>%lld s</numerusform>
            <numerusform>%lld s</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>1 GiB</source>
        <translation>1 GiB</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 Tag</translation>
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
        <translation>30 Tage</translation>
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
        <translation>7 Tage</translation>
    </message>
    <message>
        <source>90 days</source>
        <translation>90 Tage</translation>
    </message>
    <message>
        <source>A built-in preset cannot be deleted.</source>
        <translation>Eine mitgelieferte Vorlage kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>A collapsed Recent Screenshots bar leaves the corner after a few idle seconds, so it never covers other apps&apos; buttons. Point at the edge handle to open it, or drag the handle along either screen edge.</source>
        <translation>Eine zugeklappte Leiste »Letzte Bildschirmfotos« verlässt die Ecke nach einigen Sekunden ohne Aktivität, damit sie nie die Knöpfe anderer Anwendungen verdeckt. Zeigen Sie auf den Griff am Rand, um sie zu öffnen, oder ziehen Sie den Griff an einem der beiden Bildschirmränder entlang.</translation>
    </message>
    <message>
        <source>A credential could not be created. Try again.</source>
        <translation>Es konnten keine Zugangsdaten erstellt werden. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>A new version of Quillarbor is available!</source>
        <translation>Eine neue Version von Quillarbor ist verfügbar!</translation>
    </message>
    <message>
        <source>A private, native clipboard library that keeps the original source within reach.</source>
        <translation>Eine private, native Zwischenablage-Bibliothek, die die ursprüngliche Quelle stets griffbereit hält.</translation>
    </message>
    <message>
        <source>API Base URL</source>
        <translation>API-Basis-URL</translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>API-Schlüssel</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Accent Color</source>
        <translation>Akzentfarbe</translation>
    </message>
    <message>
        <source>Access Key ID</source>
        <translation>Zugriffsschlüssel-ID</translation>
    </message>
    <message>
        <source>Accessibility Permission</source>
        <translation>Berechtigung für Barrierefreiheit</translation>
    </message>
    <message>
        <source>Account ID</source>
        <translation>Konto-ID</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>Active non-favorite history, with shared files counted once.</source>
        <translation>Aktiver Verlauf ohne Favoriten; gemeinsam genutzte Dateien werden einmal gezählt.</translation>
    </message>
    <message>
        <source>Active tool</source>
        <translation>Aktives Werkzeug</translation>
    </message>
    <message>
        <source>Actual Pixels</source>
        <translation>Tatsächliche Pixel</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Tatsächliche Größe</translation>
    </message>
    <message>
        <source>Add Another Agent</source>
        <translation>Weiteren Agenten hinzufügen</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>Anwendung hinzufügen</translation>
    </message>
    <message>
        <source>Add Connection</source>
        <translation>Verbindung hinzufügen</translation>
    </message>
    <message>
        <source>Add Image Host…</source>
        <translation>Bilddienst hinzufügen …</translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation>Bilder hinzufügen</translation>
    </message>
    <message>
        <source>Add Image…</source>
        <translation>Bild hinzufügen …</translation>
    </message>
    <message>
        <source>Add Selected to Favorites</source>
        <translation>Auswahl zu Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>Add an application to keep its clipboard changes out of history.</source>
        <translation>Fügen Sie eine Anwendung hinzu, damit ihre Änderungen an der Zwischenablage nicht im Verlauf landen.</translation>
    </message>
    <message>
        <source>Add another application</source>
        <translation>Weitere Anwendung hinzufügen</translation>
    </message>
    <message>
        <source>Add or remove selected items from Favorites.</source>
        <translation>Ausgewählte Einträge zu Favoriten hinzufügen oder daraus entfernen.</translation>
    </message>
    <message>
        <source>Add source metadata to image attachments</source>
        <translation>Quellmetadaten an Bildanhänge anfügen</translation>
    </message>
    <message>
        <source>Add this configuration to your local MCP client.</source>
        <translation>Fügen Sie diese Konfiguration Ihrem lokalen MCP-Client hinzu.</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Zu Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>Add to canvas</source>
        <translation>Zur Leinwand hinzufügen</translation>
    </message>
    <message>
        <source>Advanced Connection Guide</source>
        <translation>Anleitung für erweiterte Verbindungen</translation>
    </message>
    <message>
        <source>After Capture</source>
        <translation>Nach der Aufnahme</translation>
    </message>
    <message>
        <source>After Collapsing</source>
        <translation>Nach dem Zuklappen</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Agent Connections</source>
        <translation>Agentenverbindungen</translation>
    </message>
    <message>
        <source>Agent configuration failed: %@</source>
        <translation>Die Agentenkonfiguration ist fehlgeschlagen: %@</translation>
    </message>
    <message>
        <source>Agent identity is required.</source>
        <translation>Die Identität des Agenten ist erforderlich.</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>Agenten</translation>
    </message>
    <message>
        <source>Agents: %@ (the default), %@, %@, or %@.</source>
        <translation>Agenten: %@ (Standard), %@, %@ oder %@.</translation>
    </message>
    <message>
        <source>Align &amp; Distribute</source>
        <translation>Ausrichten &amp; Verteilen</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>All Applications</source>
        <translation>Alle Anwendungen</translation>
    </message>
    <message>
        <source>All Items</source>
        <translation>Alle Einträge</translation>
    </message>
    <message>
        <source>All Workspaces</source>
        <translation>Alle Arbeitsflächen</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Allow %@ to connect?</source>
        <translation>Darf sich %@ verbinden?</translation>
    </message>
    <message>
        <source>Allow Accessibility, then click Start. You can also turn off Auto Scroll and scroll manually.</source>
        <translation>Erteilen Sie die Berechtigung für Barrierefreiheit und klicken Sie dann auf »Starten«. Sie können auch »Automatisch scrollen« ausschalten und selbst scrollen.</translation>
    </message>
    <message>
        <source>Allow Connection</source>
        <translation>Verbindung erlauben</translation>
    </message>
    <message>
        <source>Allow History Access</source>
        <translation>Zugriff auf Verlauf erlauben</translation>
    </message>
    <message>
        <source>Allow Quillarbor to launch when you sign in to this computer.</source>
        <translation>Quillarbor beim Anmelden an diesem Rechner starten lassen.</translation>
    </message>
    <message>
        <source>Allow Screen Recording in System Settings to take screenshots.</source>
        <translation>Erlauben Sie die Bildschirmaufnahme in den Systemeinstellungen, um Bildschirmfotos aufzunehmen.</translation>
    </message>
    <message>
        <source>Allow access only to exact images shared by an attachment or original reference.</source>
        <translation>Nur Zugriff auf genau die Bilder erlauben, die über einen Anhang oder einen Originalverweis geteilt werden.</translation>
    </message>
    <message>
        <source>Allow access to complete clipboard history?</source>
        <translation>Zugriff auf den gesamten Zwischenablage-Verlauf erlauben?</translation>
    </message>
    <message>
        <source>Allow the agent to search clipboard text, metadata, and file paths.</source>
        <translation>Dem Agenten erlauben, Text, Metadaten und Dateipfade der Zwischenablage zu durchsuchen.</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Amber Glow</source>
        <translation>Bernsteinleuchten</translation>
    </message>
    <message>
        <source>An X11 display</source>
        <translation>Eine X11-Anzeige</translation>
    </message>
    <message>
        <source>An autostart entry for Quillarbor</source>
        <translation>Ein Autostart-Eintrag für Quillarbor</translation>
    </message>
    <message>
        <source>An unmanaged Cursor rule named quillarbor-origin-link.mdc already exists.</source>
        <translation>Es gibt bereits eine nicht verwaltete Cursor-Regel namens quillarbor-origin-link.mdc.</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists in Claude Code.</source>
        <translation>In Claude Code gibt es bereits einen nicht verwalteten MCP-Server namens quillarbor.</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists in Cursor.</source>
        <translation>In Cursor gibt es bereits einen nicht verwalteten MCP-Server namens quillarbor.</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists.</source>
        <translation>Es gibt bereits einen nicht verwalteten MCP-Server namens quillarbor.</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Animate tray icon when a copy is saved</source>
        <translation>Symbol im Systembereich animieren, wenn eine Kopie gespeichert wird</translation>
    </message>
    <message>
        <source>Annotation color</source>
        <translation>Farbe der Anmerkung</translation>
    </message>
    <message>
        <source>Any local MCP client can use a custom connection. Exported settings do not prove that a client is connected.</source>
        <translation>Jeder lokale MCP-Client kann eine eigene Verbindung nutzen. Exportierte Einstellungen belegen nicht, dass ein Client verbunden ist.</translation>
    </message>
    <message>
        <source>App Store</source>
        <translation>App Store</translation>
    </message>
    <message>
        <source>App language</source>
        <translation>App-Sprache</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Application Could Not Be Excluded</source>
        <translation>Anwendung konnte nicht ausgeschlossen werden</translation>
    </message>
    <message>
        <source>Apply After Capture</source>
        <translation>Nach der Aufnahme anwenden</translation>
    </message>
    <message>
        <source>Apply Redactions</source>
        <translation>Schwärzungen anwenden</translation>
    </message>
    <message>
        <source>Apricot</source>
        <translation>Aprikose</translation>
    </message>
    <message>
        <source>Area Selection</source>
        <translation>Bereichsauswahl</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>Anordnen</translation>
    </message>
    <message>
        <source>Arrange Images</source>
        <translation>Bilder anordnen</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Pfeil</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>Attach a private source marker when supported by the destination app.</source>
        <translation>Eine private Quellmarkierung anfügen, wenn die Zielanwendung dies unterstützt.</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>Authorized</source>
        <translation>Erlaubt</translation>
    </message>
    <message>
        <source>Auto Scroll</source>
        <translation>Automatisch scrollen</translation>
    </message>
    <message>
        <source>Auto-hide Previews</source>
        <translation>Vorschauen automatisch ausblenden</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Automatic Scrolling</source>
        <translation>Automatisches Scrollen</translation>
    </message>
    <message>
        <source>Automatic scrolling paused. Click Start to continue.</source>
        <translation>Automatisches Scrollen angehalten. Klicken Sie auf »Starten«, um fortzufahren.</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Automatisch nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Automatically download and install updates</source>
        <translation>Aktualisierungen automatisch herunterladen und installieren</translation>
    </message>
    <message>
        <source>Automatically ignore clipboard changes from recognized password managers.</source>
        <translation>Änderungen an der Zwischenablage durch erkannte Passwortverwaltungen automatisch ignorieren.</translation>
    </message>
    <message>
        <source>Automatically preview large images</source>
        <translation>Vorschau großer Bilder automatisch öffnen</translation>
    </message>
    <message>
        <source>Awaiting Approval</source>
        <translation>Wartet auf Zustimmung</translation>
    </message>
    <message>
        <source>Back to Quillarbor</source>
        <translation>Zurück zu Quillarbor</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Background Corners</source>
        <translation>Ecken des Hintergrunds</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Balance Spacing</source>
        <translation>Abstände ausgleichen</translation>
    </message>
    <message>
        <source>Balancing content…</source>
        <translation>Inhalt wird ausgeglichen …</translation>
    </message>
    <message>
        <source>Base Color</source>
        <translation>Grundfarbe</translation>
    </message>
    <message>
        <source>Berry</source>
        <translation>Beeren</translation>
    </message>
    <message>
        <source>Bit-exact representation</source>
        <translation>Bitgenaue Darstellung</translation>
    </message>
    <message>
        <source>Blueprint</source>
        <translation>Blaupause</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>Blur Strength</source>
        <translation>Stärke des Weichzeichners</translation>
    </message>
    <message>
        <source>Blush</source>
        <translation>Zartrosa</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Bring Forward</source>
        <translation>Nach vorne</translation>
    </message>
    <message>
        <source>Bucket</source>
        <translation>Bucket</translation>
    </message>
    <message>
        <source>By default, screenshots show a preview, save to history and copy to the clipboard.</source>
        <translation>Standardmäßig zeigen Bildschirmfotos eine Vorschau, werden im Verlauf gespeichert und in die Zwischenablage kopiert.</translation>
    </message>
    <message>
        <source>Calculating…</source>
        <translation>Wird berechnet …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancel Upload</source>
        <translation>Hochladen abbrechen</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Leinwand</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Erfassung</translation>
    </message>
    <message>
        <source>Capture Active Window</source>
        <translation>Aktives Fenster aufnehmen</translation>
    </message>
    <message>
        <source>Capture All Displays</source>
        <translation>Alle Bildschirme aufnehmen</translation>
    </message>
    <message>
        <source>Capture Area…</source>
        <translation>Bereich aufnehmen …</translation>
    </message>
    <message>
        <source>Capture Delay</source>
        <translation>Aufnahmeverzögerung</translation>
    </message>
    <message>
        <source>Capture Previous Area</source>
        <translation>Vorherigen Bereich aufnehmen</translation>
    </message>
    <message>
        <source>Capture Screen…</source>
        <translation>Bildschirm aufnehmen …</translation>
    </message>
    <message>
        <source>Capture Window…</source>
        <translation>Fenster aufnehmen …</translation>
    </message>
    <message>
        <source>Capture and edit images from any application.</source>
        <translation>Bilder aus jeder Anwendung aufnehmen und bearbeiten.</translation>
    </message>
    <message numerus="yes">
        <source>Capture in %lld…</source>
        <translation>
            <numerusform>Aufnahme in %lld …</numerusform>
            <numerusform>Aufnahme in %lld …</numerusform>
        </translation>
    </message>
    <message>
        <source>Capture was interrupted. Please try again.</source>
        <translation>Die Aufnahme wurde unterbrochen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Captured. Continue scrolling or finish.</source>
        <translation>Aufgenommen. Scrollen Sie weiter oder schließen Sie ab.</translation>
    </message>
    <message>
        <source>Card Context Menu</source>
        <translation>Kontextmenü der Karte</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Changes apply immediately throughout Quillarbor.</source>
        <translation>Änderungen gelten sofort in ganz Quillarbor.</translation>
    </message>
    <message>
        <source>Changes apply to the selected annotations.</source>
        <translation>Änderungen gelten für die ausgewählten Anmerkungen.</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>Anthrazit</translation>
    </message>
    <message>
        <source>Check daily and let you choose when to install a new version.</source>
        <translation>Täglich prüfen und Sie entscheiden lassen, wann eine neue Version installiert wird.</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Check the app, MCP service, and the client&apos;s actual connection.</source>
        <translation>Anwendung, MCP-Dienst und die tatsächliche Verbindung des Clients prüfen.</translation>
    </message>
    <message>
        <source>Check the endpoint, bucket, region and public image URL. HTTPS is required.</source>
        <translation>Prüfen Sie Endpunkt, Bucket, Region und öffentliche Bild-URL. HTTPS ist erforderlich.</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Nach Aktualisierungen wird gesucht …</translation>
    </message>
    <message>
        <source>Checking image link…</source>
        <translation>Bildlink wird geprüft …</translation>
    </message>
    <message>
        <source>Choose Workspace</source>
        <translation>Arbeitsbereich wählen</translation>
    </message>
    <message>
        <source>Choose an application installed on this computer.</source>
        <translation>Wählen Sie eine auf diesem Rechner installierte Anwendung.</translation>
    </message>
    <message>
        <source>Choose the agent workspace</source>
        <translation>Arbeitsbereich des Agenten wählen</translation>
    </message>
    <message>
        <source>Choose the frame and fill around the image.</source>
        <translation>Wählen Sie Rahmen und Füllung um das Bild.</translation>
    </message>
    <message>
        <source>Choose your client, not your model.</source>
        <translation>Wählen Sie Ihren Client, nicht Ihr Modell.</translation>
    </message>
    <message>
        <source>Citrus</source>
        <translation>Zitrus</translation>
    </message>
    <message>
        <source>Classic Arrow</source>
        <translation>Klassischer Pfeil</translation>
    </message>
    <message>
        <source>Clay</source>
        <translation>Lehm</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Clear Local Upload History?</source>
        <translation>Lokalen Upload-Verlauf leeren?</translation>
    </message>
    <message>
        <source>Clear Local Upload History…</source>
        <translation>Lokalen Upload-Verlauf leeren …</translation>
    </message>
    <message>
        <source>Clear Non-Favorites</source>
        <translation>Nicht-Favoriten leeren</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>Clear non-favorites</source>
        <translation>Nicht-Favoriten leeren</translation>
    </message>
    <message>
        <source>Clearing local history does not delete images from the host. Manage remote images on the host&apos;s website.</source>
        <translation>Das Leeren des lokalen Verlaufs löscht keine Bilder beim Bilddienst. Verwalten Sie entfernte Bilder auf der Website des Bilddienstes.</translation>
    </message>
    <message>
        <source>Click Start to capture automatically.</source>
        <translation>Klicken Sie auf »Starten«, um automatisch aufzunehmen.</translation>
    </message>
    <message>
        <source>Click a preview, then press Space to view it larger. Drag to other apps or swipe toward the screen edge to dismiss.</source>
        <translation>Klicken Sie auf eine Vorschau und drücken Sie dann die Leertaste, um sie größer anzuzeigen. Ziehen Sie sie in andere Anwendungen oder wischen Sie sie zum Bildschirmrand, um sie zu verwerfen.</translation>
    </message>
    <message>
        <source>Click a text block or drag over text · Esc cancels</source>
        <translation>Auf einen Textblock klicken oder über Text ziehen · Esc bricht ab</translation>
    </message>
    <message>
        <source>Click to add text</source>
        <translation>Klicken, um Text hinzuzufügen</translation>
    </message>
    <message>
        <source>Click to recognize this text</source>
        <translation>Klicken, um diesen Text zu erkennen</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Client credential is invalid.</source>
        <translation>Die Zugangsdaten des Clients sind ungültig.</translation>
    </message>
    <message>
        <source>Client credential is malformed.</source>
        <translation>Die Zugangsdaten des Clients sind fehlerhaft.</translation>
    </message>
    <message>
        <source>Client identity does not match the managed registration.</source>
        <translation>Die Identität des Clients passt nicht zur verwalteten Registrierung.</translation>
    </message>
    <message>
        <source>Clipboard History Is Empty</source>
        <translation>Der Zwischenablage-Verlauf ist leer</translation>
    </message>
    <message>
        <source>Clipboard active</source>
        <translation>Zwischenablage aktiv</translation>
    </message>
    <message>
        <source>Clipboard paused</source>
        <translation>Zwischenablage pausiert</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close All Previews</source>
        <translation>Alle Vorschauen schließen</translation>
    </message>
    <message>
        <source>Close Pinned Images</source>
        <translation>Angeheftete Bilder schließen</translation>
    </message>
    <message>
        <source>Close background</source>
        <translation>Hintergrund schließen</translation>
    </message>
    <message>
        <source>Close pinned image</source>
        <translation>Angeheftetes Bild schließen</translation>
    </message>
    <message>
        <source>Close preview</source>
        <translation>Vorschau schließen</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Wolke</translation>
    </message>
    <message>
        <source>Cloud Glow</source>
        <translation>Wolkenleuchten</translation>
    </message>
    <message>
        <source>Collapse Recent Screenshots</source>
        <translation>Letzte Bildschirmfotos zuklappen</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation>Zugeklappt</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>Sammlungen</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Combine Ctrl, Alt, or Super with another key, or use a function key such as F3.</source>
        <translation>Kombinieren Sie Ctrl, Alt oder Super mit einer anderen Taste oder verwenden Sie eine Funktionstaste wie F3.</translation>
    </message>
    <message>
        <source>Combine Images…</source>
        <translation>Bilder kombinieren …</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Befehle:</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Gängig</translation>
    </message>
    <message>
        <source>Confetti</source>
        <translation>Konfetti</translation>
    </message>
    <message>
        <source>Configuration copied</source>
        <translation>Konfiguration kopiert</translation>
    </message>
    <message>
        <source>Configuration copied. Add it to your MCP client to complete setup.</source>
        <translation>Konfiguration kopiert. Fügen Sie sie Ihrem MCP-Client hinzu, um die Einrichtung abzuschließen.</translation>
    </message>
    <message>
        <source>Configured</source>
        <translation>Konfiguriert</translation>
    </message>
    <message>
        <source>Connect your first local agent with a preset or standard MCP.</source>
        <translation>Verbinden Sie Ihren ersten lokalen Agenten mit einer Vorlage oder per Standard-MCP.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Connected. Original references are ready, and permission changes apply on the next tool call.</source>
        <translation>Verbunden. Originalverweise sind bereit; geänderte Berechtigungen gelten ab dem nächsten Werkzeugaufruf.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Verbindung wird hergestellt …</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Connection Method</source>
        <translation>Verbindungsart</translation>
    </message>
    <message>
        <source>Connection name</source>
        <translation>Name der Verbindung</translation>
    </message>
    <message>
        <source>Connection updated. Reload the Quillarbor MCP server in your client if needed.</source>
        <translation>Verbindung aktualisiert. Laden Sie den Quillarbor-MCP-Server in Ihrem Client bei Bedarf neu.</translation>
    </message>
    <message>
        <source>Connects, checks and removes the Quillarbor integration of an agent client.</source>
        <translation>Verbindet, prüft und entfernt die Quillarbor-Integration eines Agenten-Clients.</translation>
    </message>
    <message>
        <source>Converted</source>
        <translation>Umgewandelt</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message numerus="yes">
        <source>Copied %lld items</source>
        <translation>
            <numerusform>%lld Eintrag kopiert</numerusform>
            <numerusform>%lld Einträge kopiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copied %lld items as plain text</source>
        <translation>
            <numerusform>%lld Eintrag als reiner Text kopiert</numerusform>
            <numerusform>%lld Einträge als reiner Text kopiert</numerusform>
        </translation>
    </message>
    <message>
        <source>Copied as plain text</source>
        <translation>Als reiner Text kopiert</translation>
    </message>
    <message>
        <source>Copied to workspace</source>
        <translation>In den Arbeitsbereich kopiert</translation>
    </message>
    <message>
        <source>Copied. Allow Accessibility, then use Ctrl+V.</source>
        <translation>Kopiert. Erteilen Sie die Berechtigung für Barrierefreiheit und verwenden Sie dann Ctrl+V.</translation>
    </message>
    <message>
        <source>Copied. Focus the destination and press Ctrl+V to paste.</source>
        <translation>Kopiert. Wechseln Sie zum Ziel und drücken Sie Ctrl+V zum Einfügen.</translation>
    </message>
    <message>
        <source>Copied. Press Ctrl+V to paste.</source>
        <translation>Kopiert. Drücken Sie Ctrl+V zum Einfügen.</translation>
    </message>
    <message>
        <source>Copies are not being recorded</source>
        <translation>Kopien werden nicht aufgezeichnet</translation>
    </message>
    <message>
        <source>Copies from applications added here are ignored.</source>
        <translation>Kopien aus den hier hinzugefügten Anwendungen werden ignoriert.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy Automatically</source>
        <translation>Automatisch kopieren</translation>
    </message>
    <message>
        <source>Copy Configuration</source>
        <translation>Konfiguration kopieren</translation>
    </message>
    <message>
        <source>Copy Current Image Reference</source>
        <translation>Verweis auf aktuelles Bild kopieren</translation>
    </message>
    <message>
        <source>Copy Feedback</source>
        <translation>Rückmeldung beim Kopieren</translation>
    </message>
    <message>
        <source>Copy Image</source>
        <translation>Bild kopieren</translation>
    </message>
    <message>
        <source>Copy Image File</source>
        <translation>Bilddatei kopieren</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>Link kopieren</translation>
    </message>
    <message>
        <source>Copy Original</source>
        <translation>Original kopieren</translation>
    </message>
    <message>
        <source>Copy Original Image Reference</source>
        <translation>Verweis auf Originalbild kopieren</translation>
    </message>
    <message>
        <source>Copy Original Path</source>
        <translation>Originalpfad kopieren</translation>
    </message>
    <message>
        <source>Copy Selected</source>
        <translation>Ausgewählte kopieren</translation>
    </message>
    <message>
        <source>Copy Setup Prompt</source>
        <translation>Einrichtungs-Prompt kopieren</translation>
    </message>
    <message>
        <source>Copy Text</source>
        <translation>Text kopieren</translation>
    </message>
    <message>
        <source>Copy Translation</source>
        <translation>Übersetzung kopieren</translation>
    </message>
    <message>
        <source>Copy Translation Automatically</source>
        <translation>Übersetzung automatisch kopieren</translation>
    </message>
    <message>
        <source>Copy Without Pasting</source>
        <translation>Kopieren ohne Einfügen</translation>
    </message>
    <message>
        <source>Copy a setup prompt for a supported installer. Existing configuration is preserved and Quillarbor asks for local approval before connecting.</source>
        <translation>Kopieren Sie einen Einrichtungs-Prompt für ein unterstütztes Installationsprogramm. Die vorhandene Konfiguration bleibt erhalten, und Quillarbor bittet vor dem Verbinden um Ihre lokale Zustimmung.</translation>
    </message>
    <message>
        <source>Copy as Plain Text</source>
        <translation>Als reinen Text kopieren</translation>
    </message>
    <message>
        <source>Copy matched images into the current workspace</source>
        <translation>Passende Bilder in den aktuellen Arbeitsbereich kopieren</translation>
    </message>
    <message>
        <source>Copy selected items</source>
        <translation>Ausgewählte Einträge kopieren</translation>
    </message>
    <message>
        <source>Copy selected items without pasting them.</source>
        <translation>Ausgewählte Einträge kopieren, ohne sie einzufügen.</translation>
    </message>
    <message>
        <source>Copy something in another app and it will appear here.</source>
        <translation>Kopieren Sie etwas in einer anderen Anwendung, und es erscheint hier.</translation>
    </message>
    <message>
        <source>Copy to Workspace</source>
        <translation>In Arbeitsbereich kopieren</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>Ecken</translation>
    </message>
    <message>
        <source>Could not copy recognized text. Try again.</source>
        <translation>Der erkannte Text konnte nicht kopiert werden. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Could not create the backup %@</source>
        <translation>Die Sicherung %@ konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Could not find the running program: %@</source>
        <translation>Das laufende Programm wurde nicht gefunden: %@</translation>
    </message>
    <message>
        <source>Could not read %@</source>
        <translation>%@ konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Could not read the prompt event.</source>
        <translation>Das Prompt-Ereignis konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Could not remove %@</source>
        <translation>%@ konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>Could not remove %@: %@</source>
        <translation>%@ konnte nicht entfernt werden: %@</translation>
    </message>
    <message>
        <source>Could not remove the Cursor rule</source>
        <translation>Die Cursor-Regel konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>Could not restore the permissions of %@</source>
        <translation>Die Berechtigungen von %@ konnten nicht wiederhergestellt werden</translation>
    </message>
    <message>
        <source>Could not restrict permissions for %@.</source>
        <translation>Die Berechtigungen für %@ konnten nicht eingeschränkt werden.</translation>
    </message>
    <message>
        <source>Could not save the API key to the keyring.</source>
        <translation>Der API-Schlüssel konnte nicht im Schlüsselbund gespeichert werden.</translation>
    </message>
    <message>
        <source>Could not secure %@</source>
        <translation>%@ konnte nicht geschützt werden</translation>
    </message>
    <message>
        <source>Could not secure %@.</source>
        <translation>%@ konnte nicht geschützt werden.</translation>
    </message>
    <message>
        <source>Could not secure the local credential file.</source>
        <translation>Die lokale Zugangsdatendatei konnte nicht geschützt werden.</translation>
    </message>
    <message>
        <source>Could not secure the managed Cursor rule.</source>
        <translation>Die verwaltete Cursor-Regel konnte nicht geschützt werden.</translation>
    </message>
    <message>
        <source>Could not write the backup %@</source>
        <translation>Die Sicherung %@ konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Counted toward limit</source>
        <translation>Wird auf das Limit angerechnet</translation>
    </message>
    <message>
        <source>Create &amp; Copy Configuration</source>
        <translation>Konfiguration erstellen &amp; kopieren</translation>
    </message>
    <message>
        <source>Create Independent Copy</source>
        <translation>Unabhängige Kopie erstellen</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Creates a private local connection and copies a standard MCP configuration. Add it to any compatible local client. This does not modify the client&apos;s files.</source>
        <translation>Erstellt eine private lokale Verbindung und kopiert eine Standard-MCP-Konfiguration. Fügen Sie sie einem beliebigen kompatiblen lokalen Client hinzu. Die Dateien des Clients werden dabei nicht verändert.</translation>
    </message>
    <message>
        <source>Credentials are stored in this computer&apos;s keyring.</source>
        <translation>Zugangsdaten werden im Schlüsselbund dieses Rechners gespeichert.</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Ctrl + Drag</source>
        <translation>Ctrl + Ziehen</translation>
    </message>
    <message>
        <source>Ctrl+scroll to zoom. Scroll to pan.</source>
        <translation>Ctrl+Mausrad zum Zoomen. Mausrad zum Verschieben.</translation>
    </message>
    <message>
        <source>Curved Arrow</source>
        <translation>Gebogener Pfeil</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Custom Agent</source>
        <translation>Eigener Agent</translation>
    </message>
    <message>
        <source>Custom…</source>
        <translation>Benutzerdefiniert …</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Dark &amp; Neutral</source>
        <translation>Dunkel &amp; Neutral</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete Immediately</source>
        <translation>Sofort löschen</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>Endgültig löschen</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Ausgewählte löschen</translation>
    </message>
    <message>
        <source>Delete Selection</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>Deleted items remain recoverable until this period ends.</source>
        <translation>Gelöschte Einträge bleiben bis zum Ende dieses Zeitraums wiederherstellbar.</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <source>Deny</source>
        <translation>Ablehnen</translation>
    </message>
    <message>
        <source>Designed for Linux</source>
        <translation>Für Linux gemacht</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Abmessungen</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Disconnect this agent?</source>
        <translation>Diesen Agenten trennen?</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Display the originating app icon and name beside each item.</source>
        <translation>Symbol und Name der Ursprungsanwendung neben jedem Eintrag anzeigen.</translation>
    </message>
    <message>
        <source>Dock to Screen Edge</source>
        <translation>Am Bildschirmrand andocken</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Doubao Input Method</source>
        <translation>Doubao-Eingabemethode</translation>
    </message>
    <message>
        <source>Double Arrow</source>
        <translation>Doppelpfeil</translation>
    </message>
    <message>
        <source>Double Tap (Default)</source>
        <translation>Doppeltipp (Standard)</translation>
    </message>
    <message>
        <source>Double-click</source>
        <translation>Doppelklick</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Download verified updates in advance and install them when you quit the app.</source>
        <translation>Geprüfte Aktualisierungen vorab herunterladen und beim Beenden der Anwendung installieren.</translation>
    </message>
    <message>
        <source>Downloading Quillarbor %1…</source>
        <translation>Quillarbor %1 wird heruntergeladen …</translation>
    </message>
    <message>
        <source>Drag Image</source>
        <translation>Bild ziehen</translation>
    </message>
    <message>
        <source>Drag along the screen edge to move it.</source>
        <translation>Zum Verschieben am Bildschirmrand entlangziehen.</translation>
    </message>
    <message>
        <source>Drag image to another app</source>
        <translation>Bild in eine andere Anwendung ziehen</translation>
    </message>
    <message>
        <source>Drag inward to use · Double-click to edit · Drag toward the edge to dismiss</source>
        <translation>Nach innen ziehen zum Verwenden · Doppelklick zum Bearbeiten · Zum Rand ziehen zum Verwerfen</translation>
    </message>
    <message>
        <source>Drag over text to recognize · Esc cancels</source>
        <translation>Über Text ziehen, um ihn zu erkennen · Esc bricht ab</translation>
    </message>
    <message>
        <source>Drag the edited image to another app · Or Ctrl-drag on the canvas</source>
        <translation>Das bearbeitete Bild in eine andere Anwendung ziehen · Oder mit gedrückter Ctrl-Taste auf der Leinwand ziehen</translation>
    </message>
    <message>
        <source>Drag to annotate. With Text selected, click to add text. Double-click an annotation or press Return to edit it.</source>
        <translation>Zum Anmerken ziehen. Ist »Text« ausgewählt, klicken Sie, um Text hinzuzufügen. Doppelklicken Sie auf eine Anmerkung oder drücken Sie die Eingabetaste, um sie zu bearbeiten.</translation>
    </message>
    <message>
        <source>Draws a thin edge around shadowless window captures, so rounded corners stay visible when a chat app fills transparent areas.</source>
        <translation>Zeichnet einen dünnen Rand um Fensteraufnahmen ohne Schatten, damit abgerundete Ecken sichtbar bleiben, wenn eine Chat-Anwendung transparente Bereiche füllt.</translation>
    </message>
    <message>
        <source>Dribbble</source>
        <translation>Dribbble</translation>
    </message>
    <message>
        <source>Dunes</source>
        <translation>Dünen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Duplicate Selection</source>
        <translation>Auswahl duplizieren</translation>
    </message>
    <message>
        <source>Dusk</source>
        <translation>Dämmerung</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Edit Annotation</source>
        <translation>Anmerkung bearbeiten</translation>
    </message>
    <message>
        <source>Edit Image…</source>
        <translation>Bild bearbeiten …</translation>
    </message>
    <message>
        <source>Edit Recent Image…</source>
        <translation>Letztes Bild bearbeiten …</translation>
    </message>
    <message>
        <source>Edit images from any screenshot app, files, or clipboard history. Originals remain available; copying and exporting use the current edited image.</source>
        <translation>Bearbeiten Sie Bilder aus jeder Bildschirmfoto-Anwendung, aus Dateien oder aus dem Zwischenablage-Verlauf. Die Originale bleiben verfügbar; Kopieren und Exportieren verwenden das aktuell bearbeitete Bild.</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Bearbeitung</translation>
    </message>
    <message>
        <source>Effect Strength</source>
        <translation>Effektstärke</translation>
    </message>
    <message>
        <source>Electric</source>
        <translation>Elektrisch</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Empty Recently Deleted</source>
        <translation>»Zuletzt gelöscht« leeren</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>End Color</source>
        <translation>Endfarbe</translation>
    </message>
    <message>
        <source>Endpoint</source>
        <translation>Endpunkt</translation>
    </message>
    <message>
        <source>Endpoint Override (Optional)</source>
        <translation>Endpunkt überschreiben (optional)</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eingabetaste</translation>
    </message>
    <message>
        <source>Enter a connection name of 1–80 characters.</source>
        <translation>Geben Sie einen Verbindungsnamen mit 1–80 Zeichen ein.</translation>
    </message>
    <message>
        <source>Enter a valid API key or access key and secret.</source>
        <translation>Geben Sie einen gültigen API-Schlüssel oder Zugriffsschlüssel und geheimen Schlüssel ein.</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Estimated Size</source>
        <translation>Geschätzte Größe</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Ausschließen</translation>
    </message>
    <message>
        <source>Exclude an Application</source>
        <translation>Anwendung ausschließen</translation>
    </message>
    <message>
        <source>Exclude common password managers</source>
        <translation>Gängige Passwortverwaltungen ausschließen</translation>
    </message>
    <message>
        <source>Excluded Applications</source>
        <translation>Ausgeschlossene Anwendungen</translation>
    </message>
    <message>
        <source>Expand Recent Screenshots</source>
        <translation>Letzte Bildschirmfotos aufklappen</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>Aufgeklappt</translation>
    </message>
    <message>
        <source>Expected %@, %@, %@, %@, or %@.</source>
        <translation>Erwartet wird %@, %@, %@, %@ oder %@.</translation>
    </message>
    <message>
        <source>Export Image</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>Export Presets</source>
        <translation>Vorlagen exportieren</translation>
    </message>
    <message>
        <source>Export Presets…</source>
        <translation>Vorlagen exportieren …</translation>
    </message>
    <message>
        <source>Export cancelled</source>
        <translation>Export abgebrochen</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportieren …</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Favorites are kept until you delete them.</source>
        <translation>Favoriten bleiben erhalten, bis Sie sie löschen.</translation>
    </message>
    <message>
        <source>Favorites do not count toward this limit.</source>
        <translation>Favoriten zählen nicht zu diesem Limit.</translation>
    </message>
    <message>
        <source>Favorites storage</source>
        <translation>Speicher für Favoriten</translation>
    </message>
    <message>
        <source>Fern</source>
        <translation>Farn</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Filled</source>
        <translation>Gefüllt</translation>
    </message>
    <message>
        <source>Filter by source application</source>
        <translation>Nach Quellanwendung filtern</translation>
    </message>
    <message>
        <source>Find Sensitive Text</source>
        <translation>Vertraulichen Text suchen</translation>
    </message>
    <message>
        <source>Finding sensitive text…</source>
        <translation>Vertraulicher Text wird gesucht …</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Abschließen</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>Bild einpassen</translation>
    </message>
    <message>
        <source>Fit more clipboard items in the library.</source>
        <translation>Mehr Einträge der Zwischenablage in der Bibliothek unterbringen.</translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation>In Fenster einpassen</translation>
    </message>
    <message>
        <source>Fixed Pixel Size</source>
        <translation>Feste Pixelgröße</translation>
    </message>
    <message>
        <source>Flip Horizontally</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip Vertically</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Follow Text Lines</source>
        <translation>Textzeilen folgen</translation>
    </message>
    <message>
        <source>For example, My Research Agent</source>
        <translation>Zum Beispiel: Mein Recherche-Agent</translation>
    </message>
    <message>
        <source>Forest</source>
        <translation>Wald</translation>
    </message>
    <message>
        <source>Forever</source>
        <translation>Für immer</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Formatted previews are off: the web engine cannot start its sandbox here.</source>
        <translation>Formatierte Vorschauen sind aus: Die Web-Engine kann hier ihre Sandbox nicht starten.</translation>
    </message>
    <message>
        <source>Formatted previews are off: the web engine failed to start.</source>
        <translation>Formatierte Vorschauen sind aus: Die Web-Engine konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>Freeze Screen During Selection</source>
        <translation>Bildschirm während der Auswahl einfrieren</translation>
    </message>
    <message>
        <source>From Screenshot</source>
        <translation>Aus Bildschirmfoto</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Glacier</source>
        <translation>Gletscher</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Glas</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Glow</source>
        <translation>Leuchten</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Farbverlauf</translation>
    </message>
    <message>
        <source>Grant Access</source>
        <translation>Zugriff gewähren</translation>
    </message>
    <message>
        <source>Graph Paper</source>
        <translation>Millimeterpapier</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppieren</translation>
    </message>
    <message>
        <source>Half Size</source>
        <translation>Halbe Größe</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Hidden previews remain in Recent Screenshots. The last 10 seconds show a countdown; interacting restarts the timer.</source>
        <translation>Ausgeblendete Vorschauen bleiben unter »Letzte Bildschirmfotos«. In den letzten 10 Sekunden läuft ein Countdown; jede Interaktion startet den Zeitgeber neu.</translation>
    </message>
    <message>
        <source>Hide Desktop Icons in Captures</source>
        <translation>Schreibtischsymbole in Aufnahmen ausblenden</translation>
    </message>
    <message>
        <source>Hide Inspector</source>
        <translation>Inspektor ausblenden</translation>
    </message>
    <message>
        <source>Hide Original</source>
        <translation>Original ausblenden</translation>
    </message>
    <message>
        <source>Hide Quillarbor Windows in Screenshots</source>
        <translation>Quillarbor-Fenster in Bildschirmfotos ausblenden</translation>
    </message>
    <message>
        <source>Hide Until Needed</source>
        <translation>Ausblenden, bis benötigt</translation>
    </message>
    <message>
        <source>Highlighter</source>
        <translation>Textmarker</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>History &amp; Storage</source>
        <translation>Verlauf &amp; Speicher</translation>
    </message>
    <message>
        <source>History database</source>
        <translation>Verlaufsdatenbank</translation>
    </message>
    <message>
        <source>History tools can read saved clipboard text and file paths. You can turn this access off at any time.</source>
        <translation>Verlaufswerkzeuge können gespeicherten Zwischenablage-Text und Dateipfade lesen. Sie können diesen Zugriff jederzeit ausschalten.</translation>
    </message>
    <message>
        <source>Hold Shift while capturing to skip.</source>
        <translation>Halten Sie beim Aufnehmen Shift gedrückt, um dies zu überspringen.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Horizontal Position</source>
        <translation>Horizontale Position</translation>
    </message>
    <message>
        <source>Hug</source>
        <translation>Anliegend</translation>
    </message>
    <message>
        <source>Ice</source>
        <translation>Eis</translation>
    </message>
    <message>
        <source>Ignore clipboard changes until you unlock this computer.</source>
        <translation>Änderungen an der Zwischenablage ignorieren, bis Sie diesen Rechner entsperren.</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message numerus="yes">
        <source>Image %lld x %lld</source>
        <translation>
            <numerusform>Bild %lld × %lld</numerusform>
            <numerusform>Bild %lld × %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>Image Corners</source>
        <translation>Ecken des Bildes</translation>
    </message>
    <message>
        <source>Image Editing</source>
        <translation>Bildbearbeitung</translation>
    </message>
    <message>
        <source>Image Host</source>
        <translation>Bilddienst</translation>
    </message>
    <message>
        <source>Image Hosting</source>
        <translation>Bildhosting</translation>
    </message>
    <message>
        <source>Image Hosting Settings…</source>
        <translation>Bildhosting-Einstellungen …</translation>
    </message>
    <message>
        <source>Image Hosts</source>
        <translation>Bilddienste</translation>
    </message>
    <message>
        <source>Image Preview</source>
        <translation>Bildvorschau</translation>
    </message>
    <message>
        <source>Image Size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source>Image canvas</source>
        <translation>Bild-Leinwand</translation>
    </message>
    <message>
        <source>Image could not be loaded</source>
        <translation>Bild konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>Image editing</source>
        <translation>Bildbearbeitung</translation>
    </message>
    <message>
        <source>Image file copied</source>
        <translation>Bilddatei kopiert</translation>
    </message>
    <message>
        <source>Image hosting credentials could not be accessed in the keyring.</source>
        <translation>Auf die Zugangsdaten für das Bildhosting im Schlüsselbund konnte nicht zugegriffen werden.</translation>
    </message>
    <message>
        <source>Image not shown: its address is not secure (http)</source>
        <translation>Bild nicht angezeigt: Seine Adresse ist nicht sicher (http)</translation>
    </message>
    <message>
        <source>Image paste was interrupted. Please try again.</source>
        <translation>Das Einfügen des Bildes wurde unterbrochen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Images and screenshot projects</source>
        <translation>Bilder und Bildschirmfoto-Projekte</translation>
    </message>
    <message>
        <source>Import Presets</source>
        <translation>Vorlagen importieren</translation>
    </message>
    <message>
        <source>Import Presets…</source>
        <translation>Vorlagen importieren …</translation>
    </message>
    <message>
        <source>Improve image matching in compatible Agent apps</source>
        <translation>Bildzuordnung in kompatiblen Agenten-Anwendungen verbessern</translation>
    </message>
    <message>
        <source>In a Wayland session, paste, capture and global shortcuts reach X11 applications only.</source>
        <translation>In einer Wayland-Sitzung erreichen Einfügen, Aufnahme und globale Tastenkürzel nur X11-Anwendungen.</translation>
    </message>
    <message>
        <source>In the Quick Panel, right-click an image and choose Copy Original Image Reference. Paste it into this agent to read the original without enabling full history.</source>
        <translation>Klicken Sie in der Schnellleiste mit der rechten Maustaste auf ein Bild und wählen Sie »Verweis auf Originalbild kopieren«. Fügen Sie ihn in diesen Agenten ein, damit er das Original liest, ohne den vollständigen Verlauf freizugeben.</translation>
    </message>
    <message>
        <source>Include Cursor</source>
        <translation>Mauszeiger einbeziehen</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>Tinte</translation>
    </message>
    <message>
        <source>Inset</source>
        <translation>Innenabstand</translation>
    </message>
    <message>
        <source>Inset Color</source>
        <translation>Farbe des Innenabstands</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>Inspektor</translation>
    </message>
    <message>
        <source>Instagram Portrait</source>
        <translation>Instagram-Hochformat</translation>
    </message>
    <message>
        <source>Instagram Square</source>
        <translation>Instagram-Quadrat</translation>
    </message>
    <message>
        <source>Instagram Story</source>
        <translation>Instagram-Story</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Aktualisierung installieren</translation>
    </message>
    <message>
        <source>Install and Relaunch</source>
        <translation>Installieren und neu starten</translation>
    </message>
    <message>
        <source>Install on Quit</source>
        <translation>Beim Beenden installieren</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Oberfläche</translation>
    </message>
    <message>
        <source>Invalid agent identifier.</source>
        <translation>Ungültige Agentenkennung.</translation>
    </message>
    <message>
        <source>Invalid arguments: %@</source>
        <translation>Ungültige Argumente: %@</translation>
    </message>
    <message>
        <source>Invalid pairing request: %@</source>
        <translation>Ungültige Kopplungsanfrage: %@</translation>
    </message>
    <message>
        <source>Items stored</source>
        <translation>Gespeicherte Einträge</translation>
    </message>
    <message>
        <source>JPEG doesn’t keep transparency. Transparent areas become white.</source>
        <translation>JPEG unterstützt keine Transparenz. Transparente Bereiche werden weiß.</translation>
    </message>
    <message>
        <source>Keep Original Format</source>
        <translation>Ursprüngliches Format beibehalten</translation>
    </message>
    <message>
        <source>Keep clipboard history available as soon as you sign in.</source>
        <translation>Den Zwischenablage-Verlauf gleich nach der Anmeldung verfügbar halten.</translation>
    </message>
    <message>
        <source>Keep in Corner</source>
        <translation>In der Ecke halten</translation>
    </message>
    <message>
        <source>Keep non-favorites</source>
        <translation>Nicht-Favoriten behalten</translation>
    </message>
    <message>
        <source>Keep scrolling in the same direction.</source>
        <translation>Scrollen Sie weiter in dieselbe Richtung.</translation>
    </message>
    <message>
        <source>Keep the destination app visible behind the temporary panel.</source>
        <translation>Die Zielanwendung hinter der vorübergehenden Leiste sichtbar lassen.</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Language &amp; Region</source>
        <translation>Sprache &amp; Region</translation>
    </message>
    <message>
        <source>Last checked</source>
        <translation>Zuletzt geprüft</translation>
    </message>
    <message>
        <source>Last section removed. Continue from the previous position.</source>
        <translation>Letzter Abschnitt entfernt. Setzen Sie an der vorherigen Position fort.</translation>
    </message>
    <message>
        <source>Launch at Login Could Not Be Changed</source>
        <translation>Start beim Anmelden konnte nicht geändert werden</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Beim Anmelden starten</translation>
    </message>
    <message>
        <source>Launch at login is not available.</source>
        <translation>Start beim Anmelden ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>Lavendel</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Library Appearance</source>
        <translation>Erscheinungsbild der Bibliothek</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Light Color</source>
        <translation>Lichtfarbe</translation>
    </message>
    <message>
        <source>Limited Access</source>
        <translation>Eingeschränkter Zugriff</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Linen</source>
        <translation>Leinen</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Linien</translation>
    </message>
    <message>
        <source>Link Format</source>
        <translation>Linkformat</translation>
    </message>
    <message>
        <source>Link copied</source>
        <translation>Link kopiert</translation>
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
        <translation>Bild laden</translation>
    </message>
    <message>
        <source>Loading History…</source>
        <translation>Verlauf wird geladen …</translation>
    </message>
    <message>
        <source>Loading image...</source>
        <translation>Bild wird geladen …</translation>
    </message>
    <message>
        <source>Local Configuration</source>
        <translation>Lokale Konfiguration</translation>
    </message>
    <message>
        <source>Local service checks passed. Open Quillarbor to resolve original images.</source>
        <translation>Die Prüfungen des lokalen Dienstes waren erfolgreich. Öffnen Sie Quillarbor, um Originalbilder aufzulösen.</translation>
    </message>
    <message>
        <source>Local service is ready. Reload Quillarbor in your client&apos;s MCP settings if its tools are missing.</source>
        <translation>Der lokale Dienst ist bereit. Laden Sie Quillarbor in den MCP-Einstellungen Ihres Clients neu, falls seine Werkzeuge fehlen.</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Orte</translation>
    </message>
    <message>
        <source>Lock Annotation</source>
        <translation>Anmerkung sperren</translation>
    </message>
    <message>
        <source>Lock Aspect Ratio</source>
        <translation>Seitenverhältnis sperren</translation>
    </message>
    <message>
        <source>Lock position</source>
        <translation>Position sperren</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <source>Login Items Permission</source>
        <translation>Berechtigung für Anmeldeobjekte</translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation>Verlustfrei</translation>
    </message>
    <message>
        <source>MCP: exported, not yet loaded by a client</source>
        <translation>MCP: exportiert, noch von keinem Client geladen</translation>
    </message>
    <message>
        <source>MCP: registered</source>
        <translation>MCP: registriert</translation>
    </message>
    <message>
        <source>MCP: unavailable</source>
        <translation>MCP: nicht verfügbar</translation>
    </message>
    <message>
        <source>Mac App Store</source>
        <translation>Mac App Store</translation>
    </message>
    <message>
        <source>Made for the Keyboard</source>
        <translation>Für die Tastatur gemacht</translation>
    </message>
    <message>
        <source>Make Default</source>
        <translation>Als Standard festlegen</translation>
    </message>
    <message>
        <source>Manage History</source>
        <translation>Verlauf verwalten</translation>
    </message>
    <message>
        <source>Manage History...</source>
        <translation>Verlauf verwalten …</translation>
    </message>
    <message>
        <source>Manage Presets</source>
        <translation>Vorlagen verwalten</translation>
    </message>
    <message>
        <source>Maximum items</source>
        <translation>Maximale Anzahl Einträge</translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation>Gitterverlauf</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>Mitternacht</translation>
    </message>
    <message>
        <source>Midnight Dots</source>
        <translation>Mitternachtspunkte</translation>
    </message>
    <message>
        <source>Mint Dots</source>
        <translation>Minzpunkte</translation>
    </message>
    <message>
        <source>Mist</source>
        <translation>Nebel</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Moonstone</source>
        <translation>Mondstein</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>More Actions</source>
        <translation>Weitere Aktionen</translation>
    </message>
    <message>
        <source>Move Selection</source>
        <translation>Auswahl verschieben</translation>
    </message>
    <message>
        <source>Move by 10 Pixels</source>
        <translation>Um 10 Pixel verschieben</translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted.</source>
        <translation>Alle Nicht-Favoriten nach »Zuletzt gelöscht« verschieben.</translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted?</source>
        <translation>Alle Nicht-Favoriten nach »Zuletzt gelöscht« verschieben?</translation>
    </message>
    <message>
        <source>Move selected items to Recently Deleted.</source>
        <translation>Ausgewählte Einträge nach »Zuletzt gelöscht« verschieben.</translation>
    </message>
    <message>
        <source>Move to choose · Tab switches windows · Click to capture · Esc cancels</source>
        <translation>Bewegen zum Wählen · Tab wechselt Fenster · Klicken zum Aufnehmen · Esc bricht ab</translation>
    </message>
    <message>
        <source>Multiple Selection</source>
        <translation>Mehrfachauswahl</translation>
    </message>
    <message>
        <source>My Preset</source>
        <translation>Meine Vorlage</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Neutrals</source>
        <translation>Neutraltöne</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Night Grid</source>
        <translation>Nachtraster</translation>
    </message>
    <message>
        <source>No Custom Exclusions</source>
        <translation>Keine eigenen Ausschlüsse</translation>
    </message>
    <message>
        <source>No Recent Copies</source>
        <translation>Keine kürzlich kopierten Einträge</translation>
    </message>
    <message>
        <source>No Results</source>
        <translation>Keine Ergebnisse</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>Keine Auswahl</translation>
    </message>
    <message>
        <source>No full-quality image file is available.</source>
        <translation>Keine Bilddatei in voller Qualität verfügbar.</translation>
    </message>
    <message>
        <source>No local file is available.</source>
        <translation>Keine lokale Datei verfügbar.</translation>
    </message>
    <message>
        <source>No local source file is available.</source>
        <translation>Keine lokale Quelldatei verfügbar.</translation>
    </message>
    <message>
        <source>No new section could be added. Review the image, then continue or finish.</source>
        <translation>Es konnte kein neuer Abschnitt hinzugefügt werden. Prüfen Sie das Bild und setzen Sie dann fort oder schließen Sie ab.</translation>
    </message>
    <message>
        <source>No results for “%@”</source>
        <translation>Keine Ergebnisse für „%@“</translation>
    </message>
    <message>
        <source>No screen locker answers on the session bus, so locking cannot pause capture here.</source>
        <translation>Am Sitzungsbus antwortet keine Bildschirmsperre, daher kann das Sperren die Aufzeichnung hier nicht pausieren.</translation>
    </message>
    <message>
        <source>No space left on the disk that holds the history.</source>
        <translation>Auf dem Datenträger mit dem Verlauf ist kein Platz mehr frei.</translation>
    </message>
    <message>
        <source>No text found in this region</source>
        <translation>Kein Text in diesem Bereich gefunden</translation>
    </message>
    <message>
        <source>No uploads yet</source>
        <translation>Noch keine Uploads</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Rauschen</translation>
    </message>
    <message>
        <source>Non-favorite storage limit</source>
        <translation>Speicherlimit für Nicht-Favoriten</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Northern Lights</source>
        <translation>Nordlichter</translation>
    </message>
    <message>
        <source>Not Authorized</source>
        <translation>Nicht erlaubt</translation>
    </message>
    <message>
        <source>Not available in this version.</source>
        <translation>In dieser Version nicht verfügbar.</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Nicht ausgewählt</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ocean</source>
        <translation>Ozean</translation>
    </message>
    <message>
        <source>Ocean Glow</source>
        <translation>Meeresleuchten</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Older non-favorite items are moved to Recently Deleted automatically.</source>
        <translation>Ältere Nicht-Favoriten werden automatisch nach »Zuletzt gelöscht« verschoben.</translation>
    </message>
    <message>
        <source>Older non-favorite items move to Recently Deleted when this limit is reached. 1 MiB = 1,048,576 bytes.</source>
        <translation>Ältere Nicht-Favoriten werden nach »Zuletzt gelöscht« verschoben, wenn dieses Limit erreicht ist. 1 MiB = 1.048.576 Byte.</translation>
    </message>
    <message>
        <source>Ollama (On This Computer)</source>
        <translation>Ollama (auf diesem Rechner)</translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose another translation service in Settings.</source>
        <translation>Übersetzung auf dem Gerät ist auf diesem Rechner nicht verfügbar. Wählen Sie in den Einstellungen einen anderen Übersetzungsdienst.</translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose the OpenAI-compatible API, for example the Ollama preset on this computer.</source>
        <translation>Übersetzung auf dem Gerät ist auf diesem Rechner nicht verfügbar. Wählen Sie die OpenAI-kompatible API, zum Beispiel die Vorlage »Ollama« auf diesem Rechner.</translation>
    </message>
    <message>
        <source>Only %@ permission is accepted by default.</source>
        <translation>Standardmäßig wird nur die Berechtigung %@ akzeptiert.</translation>
    </message>
    <message>
        <source>Only images matched to the current submission and copies into its workspace are allowed. Full clipboard history is not shared.</source>
        <translation>Erlaubt sind nur Bilder, die der aktuellen Übermittlung zugeordnet sind, und Kopien in deren Arbeitsbereich. Der vollständige Zwischenablage-Verlauf wird nicht geteilt.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Opacity needs a compositing window manager: without one, windows behind the pin cannot show through.</source>
        <translation>Deckkraft erfordert einen Compositing-Fenstermanager: Ohne ihn können Fenster hinter dem angehefteten Bild nicht durchscheinen.</translation>
    </message>
    <message>
        <source>Open Arrow</source>
        <translation>Offener Pfeil</translation>
    </message>
    <message>
        <source>Open Each Image in a New Window</source>
        <translation>Jedes Bild in einem neuen Fenster öffnen</translation>
    </message>
    <message>
        <source>Open Graph</source>
        <translation>Open Graph</translation>
    </message>
    <message>
        <source>Open Image or Project…</source>
        <translation>Bild oder Projekt öffnen …</translation>
    </message>
    <message>
        <source>Open Quick Panel</source>
        <translation>Schnellleiste öffnen</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Open With…</source>
        <translation>Öffnen mit …</translation>
    </message>
    <message>
        <source>Open in Browser</source>
        <translation>Im Browser öffnen</translation>
    </message>
    <message>
        <source>Open in Editor</source>
        <translation>Im Editor öffnen</translation>
    </message>
    <message>
        <source>Open preview when a large image becomes selected in the Quick Panel.</source>
        <translation>Vorschau öffnen, wenn in der Schnellleiste ein großes Bild ausgewählt wird.</translation>
    </message>
    <message>
        <source>Open the menu for additional item actions.</source>
        <translation>Das Menü mit weiteren Aktionen für den Eintrag öffnen.</translation>
    </message>
    <message>
        <source>OpenAI-Compatible API</source>
        <translation>OpenAI-kompatible API</translation>
    </message>
    <message>
        <source>Opening images…</source>
        <translation>Bilder werden geöffnet …</translation>
    </message>
    <message>
        <source>Opening image…</source>
        <translation>Bild wird geöffnet …</translation>
    </message>
    <message>
        <source>Opening project…</source>
        <translation>Projekt wird geöffnet …</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>Orchidee</translation>
    </message>
    <message>
        <source>Origin Link could not start: %@</source>
        <translation>Origin Link konnte nicht gestartet werden: %@</translation>
    </message>
    <message>
        <source>Origin Link did not respond.</source>
        <translation>Origin Link hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>Origin Link request failed.</source>
        <translation>Die Origin-Link-Anfrage ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Origin Link socket path is too long.</source>
        <translation>Der Socket-Pfad von Origin Link ist zu lang.</translation>
    </message>
    <message numerus="yes">
        <source>Origin Link: %lld Agents Connected</source>
        <translation>
            <numerusform>Origin Link: %lld Agent verbunden</numerusform>
            <numerusform>Origin Link: %lld Agenten verbunden</numerusform>
        </translation>
    </message>
    <message>
        <source>Origin Link: Not Connected</source>
        <translation>Origin Link: Nicht verbunden</translation>
    </message>
    <message>
        <source>Origin Link: available</source>
        <translation>Origin Link: verfügbar</translation>
    </message>
    <message>
        <source>Origin Link: unavailable</source>
        <translation>Origin Link: nicht verfügbar</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Original Size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Original copied</source>
        <translation>Original kopiert</translation>
    </message>
    <message>
        <source>Original image could not be loaded.</source>
        <translation>Das Originalbild konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Original image references + MCP</source>
        <translation>Verweise auf Originalbilder + MCP</translation>
    </message>
    <message>
        <source>Original image references copied</source>
        <translation>Verweise auf Originalbilder kopiert</translation>
    </message>
    <message>
        <source>Original image references work with local MCP clients without a submission hook. Ordinary image attachments require the client to preserve an exact identity; compressed previews may not match. Websites and remote agents need a separate local-file transport.</source>
        <translation>Verweise auf Originalbilder funktionieren mit lokalen MCP-Clients ohne Übermittlungs-Hook. Gewöhnliche Bildanhänge setzen voraus, dass der Client eine exakte Identität bewahrt; komprimierte Vorschauen werden möglicherweise nicht zugeordnet. Websites und entfernte Agenten benötigen einen eigenen Transportweg für lokale Dateien.</translation>
    </message>
    <message>
        <source>Original images, files, and generated thumbnails.</source>
        <translation>Originalbilder, Dateien und erzeugte Vorschaubilder.</translation>
    </message>
    <message>
        <source>Original path copied</source>
        <translation>Originalpfad kopiert</translation>
    </message>
    <message>
        <source>Original pixel dimensions are preserved. Smart Lossless chooses the smaller supported file. Original files and animations may retain metadata.</source>
        <translation>Die ursprünglichen Pixelmaße bleiben erhalten. »Intelligent verlustfrei« wählt die kleinere unterstützte Datei. Originaldateien und Animationen können Metadaten behalten.</translation>
    </message>
    <message>
        <source>Original references work through standard MCP. If the tool list is missing, reload the Quillarbor server in this client&apos;s MCP settings.</source>
        <translation>Originalverweise funktionieren über Standard-MCP. Falls die Werkzeugliste fehlt, laden Sie den Quillarbor-Server in den MCP-Einstellungen dieses Clients neu.</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>Padding</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Bild ab</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Bild auf</translation>
    </message>
    <message>
        <source>Pan Canvas</source>
        <translation>Leinwand verschieben</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Paste Image</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>Paste Selected</source>
        <translation>Ausgewählte einfügen</translation>
    </message>
    <message>
        <source>Paste Selection</source>
        <translation>Auswahl einfügen</translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation>Als reinen Text einfügen</translation>
    </message>
    <message>
        <source>Paste automatically</source>
        <translation>Automatisch einfügen</translation>
    </message>
    <message>
        <source>Paste normally. Use the original.</source>
        <translation>Normal einfügen. Das Original nutzen.</translation>
    </message>
    <message>
        <source>Paste original image references</source>
        <translation>Verweise auf Originalbilder einfügen</translation>
    </message>
    <message>
        <source>Paste selected items into the previous application.</source>
        <translation>Ausgewählte Einträge in die vorherige Anwendung einfügen.</translation>
    </message>
    <message>
        <source>Paste text without its original formatting.</source>
        <translation>Text ohne seine ursprüngliche Formatierung einfügen.</translation>
    </message>
    <message>
        <source>Paste the service&apos;s API key</source>
        <translation>API-Schlüssel des Dienstes einfügen</translation>
    </message>
    <message>
        <source>Pastel</source>
        <translation>Pastell</translation>
    </message>
    <message>
        <source>Pasting images from the Quick Panel into this app shares exact originals through a reference. Normal image copying remains available.</source>
        <translation>Beim Einfügen von Bildern aus der Schnellleiste in diese Anwendung werden exakte Originale über einen Verweis geteilt. Normales Kopieren von Bildern bleibt verfügbar.</translation>
    </message>
    <message>
        <source>Pasting images…</source>
        <translation>Bilder werden eingefügt …</translation>
    </message>
    <message>
        <source>Path Prefix</source>
        <translation>Pfadpräfix</translation>
    </message>
    <message>
        <source>Path-style URLs</source>
        <translation>URLs im Pfadstil</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>Pattern Opacity</source>
        <translation>Deckkraft des Musters</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausieren</translation>
    </message>
    <message>
        <source>Pause Recording</source>
        <translation>Aufzeichnung pausieren</translation>
    </message>
    <message>
        <source>Pause Until Tomorrow</source>
        <translation>Bis morgen pausieren</translation>
    </message>
    <message>
        <source>Pause capture while the screen is locked</source>
        <translation>Aufzeichnung pausieren, solange der Bildschirm gesperrt ist</translation>
    </message>
    <message>
        <source>Pause for 30 Minutes</source>
        <translation>30 Minuten pausieren</translation>
    </message>
    <message>
        <source>Peach Sky</source>
        <translation>Pfirsichhimmel</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Stift</translation>
    </message>
    <message>
        <source>Permanently delete every item in Recently Deleted?</source>
        <translation>Alle Einträge in »Zuletzt gelöscht« endgültig löschen?</translation>
    </message>
    <message>
        <source>Permanently delete selected items?</source>
        <translation>Ausgewählte Einträge endgültig löschen?</translation>
    </message>
    <message>
        <source>Permanently delete trash after</source>
        <translation>Gelöschte Einträge endgültig löschen nach</translation>
    </message>
    <message>
        <source>Permanently remove every item currently in Recently Deleted.</source>
        <translation>Alle Einträge, die sich derzeit in »Zuletzt gelöscht« befinden, endgültig entfernen.</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Berechtigungen</translation>
    </message>
    <message>
        <source>Permissions are stored independently for each connected agent.</source>
        <translation>Berechtigungen werden für jeden verbundenen Agenten einzeln gespeichert.</translation>
    </message>
    <message>
        <source>Pick Color from Screen</source>
        <translation>Farbe vom Bildschirm wählen</translation>
    </message>
    <message>
        <source>Pin to Screen</source>
        <translation>Am Bildschirm anheften</translation>
    </message>
    <message>
        <source>Pixel Magnifier</source>
        <translation>Pixellupe</translation>
    </message>
    <message>
        <source>Pixelate</source>
        <translation>Verpixeln</translation>
    </message>
    <message>
        <source>Pixelation Strength</source>
        <translation>Stärke der Verpixelung</translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Place matched source files in the workspace used by this agent.</source>
        <translation>Passende Quelldateien in den Arbeitsbereich dieses Agenten legen.</translation>
    </message>
    <message>
        <source>Plain Text</source>
        <translation>Reiner Text</translation>
    </message>
    <message>
        <source>Play sound when a copy is saved</source>
        <translation>Ton abspielen, wenn eine Kopie gespeichert wird</translation>
    </message>
    <message>
        <source>Porcelain</source>
        <translation>Porzellan</translation>
    </message>
    <message>
        <source>Preparing Quillarbor %1…</source>
        <translation>Quillarbor %1 wird vorbereitet …</translation>
    </message>
    <message>
        <source>Preparing image…</source>
        <translation>Bild wird vorbereitet …</translation>
    </message>
    <message>
        <source>Preparing output…</source>
        <translation>Ausgabe wird vorbereitet …</translation>
    </message>
    <message>
        <source>Preparing text recognition for first use…</source>
        <translation>Texterkennung wird für die erste Verwendung vorbereitet …</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>Preset archive (*.json)</source>
        <translation>Vorlagenarchiv (*.json)</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Preview Position</source>
        <translation>Position der Vorschau</translation>
    </message>
    <message>
        <source>Preview hidden to protect this value.</source>
        <translation>Vorschau zum Schutz dieses Werts ausgeblendet.</translation>
    </message>
    <message>
        <source>Preview sound</source>
        <translation>Ton anhören</translation>
    </message>
    <message>
        <source>Preview the primary selected item.</source>
        <translation>Vorschau des ersten ausgewählten Eintrags anzeigen.</translation>
    </message>
    <message>
        <source>Preview will hide in 10 seconds</source>
        <translation>Vorschau wird in 10 Sekunden ausgeblendet</translation>
    </message>
    <message>
        <source>Previews will collapse soon</source>
        <translation>Vorschauen werden gleich zugeklappt</translation>
    </message>
    <message>
        <source>Printable keys need a modifier so search remains usable.</source>
        <translation>Druckbare Tasten benötigen eine Zusatztaste, damit die Suche benutzbar bleibt.</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Drucken …</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>Datenschutz &amp; Sicherheit</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>Private Diagnostics</source>
        <translation>Private Diagnose</translation>
    </message>
    <message>
        <source>Processed on this computer</source>
        <translation>Auf diesem Rechner verarbeitet</translation>
    </message>
    <message>
        <source>Product Hunt</source>
        <translation>Product Hunt</translation>
    </message>
    <message>
        <source>Prompt Hook + MCP</source>
        <translation>Prompt-Hook + MCP</translation>
    </message>
    <message>
        <source>Prompt hook: installed</source>
        <translation>Prompt-Hook: installiert</translation>
    </message>
    <message>
        <source>Prompt hook: not used</source>
        <translation>Prompt-Hook: nicht verwendet</translation>
    </message>
    <message>
        <source>Prompt hook: unavailable</source>
        <translation>Prompt-Hook: nicht verfügbar</translation>
    </message>
    <message>
        <source>Prompt text, image content, full paths, and credentials are never written to diagnostic logs.</source>
        <translation>Prompt-Text, Bildinhalte, vollständige Pfade und Zugangsdaten werden nie in Diagnoseprotokolle geschrieben.</translation>
    </message>
    <message>
        <source>Protection</source>
        <translation>Schutz</translation>
    </message>
    <message>
        <source>Public Image URL</source>
        <translation>Öffentliche Bild-URL</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>In Warteschlange</translation>
    </message>
    <message>
        <source>Quick Panel</source>
        <translation>Schnellleiste</translation>
    </message>
    <message>
        <source>Quick Panel Preview</source>
        <translation>Vorschau der Schnellleiste</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>Schnelleinrichtung</translation>
    </message>
    <message>
        <source>Quillarbor</source>
        <translation>Quillarbor</translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2.</source>
        <translation>Quillarbor %1 ist jetzt verfügbar – Sie haben %2.</translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2. Would you like to install it now?</source>
        <translation>Quillarbor %1 ist jetzt verfügbar – Sie haben %2. Möchten Sie die neue Version jetzt installieren?</translation>
    </message>
    <message>
        <source>Quillarbor %1 is ready to install</source>
        <translation>Quillarbor %1 ist bereit zur Installation</translation>
    </message>
    <message>
        <source>Quillarbor %1 is the newest version available.</source>
        <translation>Quillarbor %1 ist die neueste verfügbare Version.</translation>
    </message>
    <message>
        <source>Quillarbor Capture</source>
        <translation>Quillarbor-Aufnahme</translation>
    </message>
    <message>
        <source>Quillarbor Library</source>
        <translation>Quillarbor-Bibliothek</translation>
    </message>
    <message>
        <source>Quillarbor Scrolling Capture</source>
        <translation>Quillarbor-Scroll-Aufnahme</translation>
    </message>
    <message>
        <source>Quillarbor cannot exclude itself.</source>
        <translation>Quillarbor kann sich nicht selbst ausschließen.</translation>
    </message>
    <message>
        <source>Quillarbor denied the request.</source>
        <translation>Quillarbor hat die Anfrage abgelehnt.</translation>
    </message>
    <message>
        <source>Quillarbor did not quit</source>
        <translation>Quillarbor wurde nicht beendet</translation>
    </message>
    <message>
        <source>Quillarbor edited image (full quality):</source>
        <translation>Bearbeitetes Quillarbor-Bild (volle Qualität):</translation>
    </message>
    <message>
        <source>Quillarbor helper exit: %@</source>
        <translation>Exit-Status des Quillarbor-Hilfsprogramms: %@</translation>
    </message>
    <message>
        <source>Quillarbor helper signal: %@</source>
        <translation>Signal des Quillarbor-Hilfsprogramms: %@</translation>
    </message>
    <message>
        <source>Quillarbor is not running or Origin Link is unavailable.</source>
        <translation>Quillarbor läuft nicht oder Origin Link ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Quillarbor may not write to the folder that holds the history.</source>
        <translation>Quillarbor darf nicht in den Ordner mit dem Verlauf schreiben.</translation>
    </message>
    <message>
        <source>Quillarbor must be running before an agent can connect.</source>
        <translation>Quillarbor muss laufen, bevor sich ein Agent verbinden kann.</translation>
    </message>
    <message>
        <source>Quillarbor native helpers are incomplete.</source>
        <translation>Die Hilfsprogramme von Quillarbor sind unvollständig.</translation>
    </message>
    <message>
        <source>Quillarbor original images (full quality):</source>
        <translation>Quillarbor-Originalbilder (volle Qualität):</translation>
    </message>
    <message>
        <source>Quillarbor removes the oldest non-favorite items when this limit is reached.</source>
        <translation>Quillarbor entfernt die ältesten Nicht-Favoriten, wenn dieses Limit erreicht ist.</translation>
    </message>
    <message>
        <source>Quillarbor returned an invalid broker response.</source>
        <translation>Quillarbor hat eine ungültige Antwort des Vermittlers zurückgegeben.</translation>
    </message>
    <message>
        <source>Quillarbor will ignore clipboard changes made by this application.</source>
        <translation>Quillarbor ignoriert Änderungen an der Zwischenablage durch diese Anwendung.</translation>
    </message>
    <message>
        <source>Quillarbor will remove only its managed MCP entry, prompt hook, and local credential for this agent.</source>
        <translation>Quillarbor entfernt nur den eigenen verwalteten MCP-Eintrag, den Prompt-Hook und die lokalen Zugangsdaten für diesen Agenten.</translation>
    </message>
    <message>
        <source>Quit Quillarbor</source>
        <translation>Quillarbor beenden</translation>
    </message>
    <message>
        <source>Qwen (International)</source>
        <translation>Qwen (international)</translation>
    </message>
    <message>
        <source>Qwen (Mainland China)</source>
        <translation>Qwen (Festlandchina)</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Read images matched to the current prompt</source>
        <translation>Dem aktuellen Prompt zugeordnete Bilder lesen</translation>
    </message>
    <message>
        <source>Read these original images with Quillarbor in the current workspace.</source>
        <translation>Lies diese Originalbilder mit Quillarbor im aktuellen Arbeitsbereich.</translation>
    </message>
    <message>
        <source>Read this edited image with Quillarbor in the current workspace.</source>
        <translation>Lies dieses bearbeitete Bild mit Quillarbor im aktuellen Arbeitsbereich.</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Zuletzt verwendet</translation>
    </message>
    <message>
        <source>Recent Copies</source>
        <translation>Letzte Kopien</translation>
    </message>
    <message>
        <source>Recent Images</source>
        <translation>Letzte Bilder</translation>
    </message>
    <message>
        <source>Recent Screenshots</source>
        <translation>Letzte Bildschirmfotos</translation>
    </message>
    <message numerus="yes">
        <source>Recent Screenshots: %lld</source>
        <translation>
            <numerusform>Letzte Bildschirmfotos: %lld</numerusform>
            <numerusform>Letzte Bildschirmfotos: %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>Recent screenshots stay on this computer for seven days. Export or enable history to keep them longer.</source>
        <translation>Letzte Bildschirmfotos bleiben sieben Tage auf diesem Rechner. Exportieren Sie sie oder aktivieren Sie den Verlauf, um sie länger zu behalten.</translation>
    </message>
    <message>
        <source>Recently Deleted</source>
        <translation>Zuletzt gelöscht</translation>
    </message>
    <message>
        <source>Recently Deleted Is Empty</source>
        <translation>»Zuletzt gelöscht« ist leer</translation>
    </message>
    <message>
        <source>Recently Deleted storage</source>
        <translation>Speicher für »Zuletzt gelöscht«</translation>
    </message>
    <message>
        <source>Recognition runs on this computer. Shortcuts can be changed in Shortcuts.</source>
        <translation>Die Erkennung läuft auf diesem Rechner. Tastenkürzel können unter »Tastenkürzel« geändert werden.</translation>
    </message>
    <message>
        <source>Recognize Screen Text</source>
        <translation>Bildschirmtext erkennen</translation>
    </message>
    <message>
        <source>Recognize Text</source>
        <translation>Text erkennen</translation>
    </message>
    <message>
        <source>Recognize and Translate Screen Text</source>
        <translation>Bildschirmtext erkennen und übersetzen</translation>
    </message>
    <message>
        <source>Recognize and Translate Text</source>
        <translation>Text erkennen und übersetzen</translation>
    </message>
    <message>
        <source>Recognized Text</source>
        <translation>Erkannter Text</translation>
    </message>
    <message>
        <source>Recognized text is copied automatically with a brief notification. Turn this on to also review and edit the result.</source>
        <translation>Erkannter Text wird automatisch mit einer kurzen Benachrichtigung kopiert. Schalten Sie dies ein, um das Ergebnis außerdem zu prüfen und zu bearbeiten.</translation>
    </message>
    <message>
        <source>Recognized text is sent to this service only when you translate. The API key stays in this computer&apos;s keyring.</source>
        <translation>Erkannter Text wird nur beim Übersetzen an diesen Dienst gesendet. Der API-Schlüssel bleibt im Schlüsselbund dieses Rechners.</translation>
    </message>
    <message>
        <source>Recognizing text…</source>
        <translation>Text wird erkannt …</translation>
    </message>
    <message>
        <source>Record clipboard history</source>
        <translation>Zwischenablage-Verlauf aufzeichnen</translation>
    </message>
    <message>
        <source>Recoverable until the trash retention period ends; empty Recently Deleted to free this space now.</source>
        <translation>Wiederherstellbar bis zum Ende der Aufbewahrungsfrist für gelöschte Einträge; leeren Sie »Zuletzt gelöscht«, um diesen Speicher sofort freizugeben.</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>Release Notes:</source>
        <translation>Versionshinweise:</translation>
    </message>
    <message>
        <source>Release to recognize text</source>
        <translation>Loslassen, um Text zu erkennen</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>Später erinnern</translation>
    </message>
    <message>
        <source>Remind Me in 24 Hours</source>
        <translation>In 24 Stunden erinnern</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove %@</source>
        <translation>%@ entfernen</translation>
    </message>
    <message>
        <source>Remove Image Host?</source>
        <translation>Bilddienst entfernen?</translation>
    </message>
    <message>
        <source>Remove Selected from Favorites</source>
        <translation>Auswahl aus Favoriten entfernen</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Aus Favoriten entfernen</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Reparieren</translation>
    </message>
    <message>
        <source>Repair Connection</source>
        <translation>Verbindung reparieren</translation>
    </message>
    <message>
        <source>Representations</source>
        <translation>Darstellungen</translation>
    </message>
    <message>
        <source>Request is expired, already used, or bound to another agent.</source>
        <translation>Die Anfrage ist abgelaufen, wurde bereits verwendet oder gehört zu einem anderen Agenten.</translation>
    </message>
    <message>
        <source>Reset Crop</source>
        <translation>Zuschnitt zurücksetzen</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Restore All Defaults</source>
        <translation>Alle Standardwerte wiederherstellen</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Restore Default Actions</source>
        <translation>Standardaktionen wiederherstellen</translation>
    </message>
    <message>
        <source>Restore Screenshot Preview</source>
        <translation>Bildschirmfoto-Vorschau wiederherstellen</translation>
    </message>
    <message>
        <source>Resume Recording</source>
        <translation>Aufzeichnung fortsetzen</translation>
    </message>
    <message>
        <source>Retention</source>
        <translation>Aufbewahrung</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Retry Upload</source>
        <translation>Hochladen wiederholen</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Eingabetaste</translation>
    </message>
    <message>
        <source>Return to the previous app and paste the Quick Panel selection. Quillarbor sends one Ctrl+V, which needs synthetic input (XTEST).</source>
        <translation>Zur vorherigen Anwendung zurückkehren und die Auswahl der Schnellleiste einfügen. Quillarbor sendet einmal Ctrl+V; dafür ist synthetische Eingabe (XTEST) nötig.</translation>
    </message>
    <message>
        <source>Reverse Direction</source>
        <translation>Richtung umkehren</translation>
    </message>
    <message>
        <source>Review Suggested Redactions</source>
        <translation>Vorgeschlagene Schwärzungen prüfen</translation>
    </message>
    <message>
        <source>Review the image before sharing. Detection can miss sensitive information.</source>
        <translation>Prüfen Sie das Bild vor dem Teilen. Die Erkennung kann vertrauliche Informationen übersehen.</translation>
    </message>
    <message>
        <source>Ribbons</source>
        <translation>Bänder</translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation>Formatierter Text</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rose</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>Nach rechts drehen</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Rund</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>Abgerundet</translation>
    </message>
    <message>
        <source>Sage</source>
        <translation>Salbei</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>Sand</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save Editable Project…</source>
        <translation>Bearbeitbares Projekt speichern …</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Vorlage speichern</translation>
    </message>
    <message>
        <source>Save Preset…</source>
        <translation>Vorlage speichern …</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>Save and Test Upload</source>
        <translation>Speichern und Hochladen testen</translation>
    </message>
    <message>
        <source>Save copied text, images, and files so they remain available later.</source>
        <translation>Kopierte Texte, Bilder und Dateien speichern, damit sie später verfügbar bleiben.</translation>
    </message>
    <message>
        <source>Save to Clipboard History</source>
        <translation>Im Zwischenablage-Verlauf speichern</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Speichern …</translation>
    </message>
    <message>
        <source>Screen Recording Permission</source>
        <translation>Berechtigung für Bildschirmaufnahme</translation>
    </message>
    <message>
        <source>Screen capture needs an X11 session.</source>
        <translation>Bildschirmaufnahmen erfordern eine X11-Sitzung.</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Bildschirmfoto</translation>
    </message>
    <message>
        <source>Screenshot Tools</source>
        <translation>Bildschirmfoto-Werkzeuge</translation>
    </message>
    <message>
        <source>Screenshot project (*.quillarborshot)</source>
        <translation>Bildschirmfoto-Projekt (*.quillarborshot)</translation>
    </message>
    <message>
        <source>Screenshot shortcuts can be changed in Shortcuts.</source>
        <translation>Tastenkürzel für Bildschirmfotos können unter »Tastenkürzel« geändert werden.</translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation>Bildschirmfotos</translation>
    </message>
    <message>
        <source>Scroll Horizontally</source>
        <translation>Horizontal scrollen</translation>
    </message>
    <message>
        <source>Scroll Vertically</source>
        <translation>Vertikal scrollen</translation>
    </message>
    <message>
        <source>Scroll slowly, then choose Finish.</source>
        <translation>Scrollen Sie langsam und wählen Sie dann »Abschließen«.</translation>
    </message>
    <message>
        <source>Scrolling Capture</source>
        <translation>Scroll-Aufnahme</translation>
    </message>
    <message>
        <source>Scrolling stopped. Review the image, continue, or finish.</source>
        <translation>Scrollen beendet. Prüfen Sie das Bild, setzen Sie fort oder schließen Sie ab.</translation>
    </message>
    <message>
        <source>Seam</source>
        <translation>Nahtstelle</translation>
    </message>
    <message>
        <source>Search Applications</source>
        <translation>Anwendungen durchsuchen</translation>
    </message>
    <message>
        <source>Search Settings</source>
        <translation>Einstellungen durchsuchen</translation>
    </message>
    <message>
        <source>Search clipboard history (Ctrl+F)</source>
        <translation>Zwischenablage-Verlauf durchsuchen (Ctrl+F)</translation>
    </message>
    <message>
        <source>Search clipboard...</source>
        <translation>Zwischenablage durchsuchen …</translation>
    </message>
    <message>
        <source>Search complete clipboard history</source>
        <translation>Gesamten Zwischenablage-Verlauf durchsuchen</translation>
    </message>
    <message>
        <source>Search history</source>
        <translation>Verlauf durchsuchen</translation>
    </message>
    <message>
        <source>Search index, metadata, and clipboard text.</source>
        <translation>Suchindex, Metadaten und Text der Zwischenablage.</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Seconds (15–3600)</source>
        <translation>Sekunden (15–3600)</translation>
    </message>
    <message>
        <source>Secret Access Key</source>
        <translation>Geheimer Zugriffsschlüssel</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Select All Annotations</source>
        <translation>Alle Anmerkungen auswählen</translation>
    </message>
    <message>
        <source>Select Another Region</source>
        <translation>Anderen Bereich auswählen</translation>
    </message>
    <message>
        <source>Select Start, then scroll inside the outline</source>
        <translation>Wählen Sie »Starten« und scrollen Sie dann innerhalb der Umrandung</translation>
    </message>
    <message>
        <source>Select a screen region to extract text without saving a screenshot.</source>
        <translation>Wählen Sie einen Bildschirmbereich, um Text zu extrahieren, ohne ein Bildschirmfoto zu speichern.</translation>
    </message>
    <message>
        <source>Select a screen region to recognize its text and translate it with the service chosen in Settings.</source>
        <translation>Wählen Sie einen Bildschirmbereich, um seinen Text zu erkennen und mit dem in den Einstellungen gewählten Dienst zu übersetzen.</translation>
    </message>
    <message>
        <source>Select an item to inspect its source and formats.</source>
        <translation>Wählen Sie einen Eintrag, um seine Quelle und Formate zu untersuchen.</translation>
    </message>
    <message>
        <source>Select annotations to change their style, or choose a tool to draw.</source>
        <translation>Wählen Sie Anmerkungen aus, um ihren Stil zu ändern, oder wählen Sie ein Werkzeug zum Zeichnen.</translation>
    </message>
    <message>
        <source>Selected annotation</source>
        <translation>Ausgewählte Anmerkung</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>Send Backward</source>
        <translation>Nach hinten</translation>
    </message>
    <message>
        <source>Send Full-Quality Originals</source>
        <translation>Originale in voller Qualität senden</translation>
    </message>
    <message>
        <source>Send by Email…</source>
        <translation>Per E-Mail senden …</translation>
    </message>
    <message>
        <source>Sensitive content</source>
        <translation>Vertraulicher Inhalt</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Dienst</translation>
    </message>
    <message>
        <source>Session Token (Optional)</source>
        <translation>Sitzungstoken (optional)</translation>
    </message>
    <message>
        <source>Set up a translation service in Settings › Text Recognition &amp; Translation.</source>
        <translation>Richten Sie einen Übersetzungsdienst unter Einstellungen › Texterkennung &amp; Übersetzung ein.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Settings for new annotations of this tool.</source>
        <translation>Einstellungen für neue Anmerkungen dieses Werkzeugs.</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Setup Failed</source>
        <translation>Einrichtung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Setup Instructions</source>
        <translation>Einrichtungsanleitung</translation>
    </message>
    <message>
        <source>Setup prompt copied</source>
        <translation>Einrichtungs-Prompt kopiert</translation>
    </message>
    <message>
        <source>Setup prompt copied. Paste it into your agent to continue.</source>
        <translation>Einrichtungs-Prompt kopiert. Fügen Sie ihn in Ihren Agenten ein, um fortzufahren.</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation>Deckkraft des Schattens</translation>
    </message>
    <message>
        <source>Share Originals, Keep History Private</source>
        <translation>Originale teilen, Verlauf privat halten</translation>
    </message>
    <message>
        <source>Share…</source>
        <translation>Teilen …</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>Eckig</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Show / Hide Pinned Images</source>
        <translation>Angeheftete Bilder ein-/ausblenden</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source>Show Floating Preview</source>
        <translation>Schwebende Vorschau anzeigen</translation>
    </message>
    <message>
        <source>Show Inspector</source>
        <translation>Inspektor anzeigen</translation>
    </message>
    <message>
        <source>Show More</source>
        <translation>Mehr anzeigen</translation>
    </message>
    <message>
        <source>Show More Uploads</source>
        <translation>Weitere Uploads anzeigen</translation>
    </message>
    <message>
        <source>Show Quick Panel from any application.</source>
        <translation>Die Schnellleiste aus jeder Anwendung heraus anzeigen.</translation>
    </message>
    <message numerus="yes">
        <source>Show Recent Screenshots (%lld)</source>
        <translation>
            <numerusform>Letzte Bildschirmfotos anzeigen (%lld)</numerusform>
            <numerusform>Letzte Bildschirmfotos anzeigen (%lld)</numerusform>
        </translation>
    </message>
    <message>
        <source>Show Recognized Text Window</source>
        <translation>Fenster für erkannten Text anzeigen</translation>
    </message>
    <message>
        <source>Show Screenshot Count in Tray</source>
        <translation>Anzahl der Bildschirmfotos im Systembereich anzeigen</translation>
    </message>
    <message>
        <source>Show icon in task bar</source>
        <translation>Symbol in der Taskleiste zeigen</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>In Dateiverwaltung anzeigen</translation>
    </message>
    <message>
        <source>Show source applications</source>
        <translation>Quellanwendungen anzeigen</translation>
    </message>
    <message>
        <source>Show the hidden value</source>
        <translation>Den verborgenen Wert anzeigen</translation>
    </message>
    <message>
        <source>Show the next part of the text</source>
        <translation>Den nächsten Teil des Textes anzeigen</translation>
    </message>
    <message>
        <source>Show the selected file in the file manager.</source>
        <translation>Die ausgewählte Datei in der Dateiverwaltung anzeigen.</translation>
    </message>
    <message>
        <source>Showing the first %1 of %2 characters.</source>
        <translation>Die ersten %1 von %2 Zeichen werden angezeigt.</translation>
    </message>
    <message>
        <source>Shown as code: the text reads as code rather than Markdown.</source>
        <translation>Als Code angezeigt: Der Text wirkt eher wie Code als wie Markdown.</translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation>Mischen</translation>
    </message>
    <message>
        <source>Sign in to NodeImage with NodeSeek, then copy your API key from its API panel.</source>
        <translation>Melden Sie sich bei NodeImage mit NodeSeek an und kopieren Sie dann Ihren API-Schlüssel aus dessen API-Bereich.</translation>
    </message>
    <message>
        <source>Sign in to an X11 session, or one with XWayland, and start Quillarbor there.</source>
        <translation>Melden Sie sich an einer X11-Sitzung oder einer Sitzung mit XWayland an und starten Sie Quillarbor dort.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>Diese Version überspringen</translation>
    </message>
    <message>
        <source>Slate</source>
        <translation>Schiefer</translation>
    </message>
    <message>
        <source>Smart Lossless</source>
        <translation>Intelligent verlustfrei</translation>
    </message>
    <message>
        <source>Social</source>
        <translation>Soziale Medien</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>Sanft</translation>
    </message>
    <message>
        <source>Soft Chime</source>
        <translation>Sanftes Glockenspiel</translation>
    </message>
    <message>
        <source>Soft Tap</source>
        <translation>Sanftes Tippen</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Softwareaktualisierung</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Einfarbig</translation>
    </message>
    <message>
        <source>Solid Redaction</source>
        <translation>Vollflächige Schwärzung</translation>
    </message>
    <message>
        <source>Some clients preserve this marker; original references work even when they do not.</source>
        <translation>Manche Clients bewahren diese Markierung; Originalverweise funktionieren auch dann, wenn sie es nicht tun.</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Sound volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Source Application</source>
        <translation>Quellanwendung</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Space + Drag</source>
        <translation>Leertaste + Ziehen</translation>
    </message>
    <message>
        <source>Spotlight</source>
        <translation>Scheinwerfer</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Gestreut</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Start Color</source>
        <translation>Startfarbe</translation>
    </message>
    <message>
        <source>Step Counter</source>
        <translation>Schrittzähler</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>Storage Policy</source>
        <translation>Speicherrichtlinie</translation>
    </message>
    <message>
        <source>Storage Usage</source>
        <translation>Speichernutzung</translation>
    </message>
    <message>
        <source>Storage used</source>
        <translation>Belegter Speicher</translation>
    </message>
    <message>
        <source>Stored locally</source>
        <translation>Lokal gespeichert</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Kontur</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>Stile</translation>
    </message>
    <message>
        <source>Suggest Background Color</source>
        <translation>Hintergrundfarbe vorschlagen</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Abendrot</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>System Language</source>
        <translation>Systemsprache</translation>
    </message>
    <message>
        <source>System Permissions</source>
        <translation>Systemberechtigungen</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Tapered Arrow</source>
        <translation>Spitz zulaufender Pfeil</translation>
    </message>
    <message>
        <source>Technical Details</source>
        <translation>Technische Details</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>Test Image</source>
        <translation>Testbild</translation>
    </message>
    <message>
        <source>Test Translation</source>
        <translation>Übersetzung testen</translation>
    </message>
    <message>
        <source>Test upload succeeded</source>
        <translation>Test-Upload erfolgreich</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Text Background</source>
        <translation>Texthintergrund</translation>
    </message>
    <message>
        <source>Text Recognition</source>
        <translation>Texterkennung</translation>
    </message>
    <message>
        <source>Text Recognition &amp; Translation</source>
        <translation>Texterkennung &amp; Übersetzung</translation>
    </message>
    <message>
        <source>Text Size</source>
        <translation>Textgröße</translation>
    </message>
    <message>
        <source>Text copied to clipboard</source>
        <translation>Text in die Zwischenablage kopiert</translation>
    </message>
    <message>
        <source>Text recognition failed. Try again.</source>
        <translation>Texterkennung fehlgeschlagen. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Text recognition is not available. Install the Tesseract language data and try again.</source>
        <translation>Texterkennung ist nicht verfügbar. Installieren Sie die Tesseract-Sprachdaten und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Text recognition took too long. Try again with this image or select a smaller area.</source>
        <translation>Die Texterkennung hat zu lange gedauert. Versuchen Sie es mit diesem Bild erneut oder wählen Sie einen kleineren Bereich.</translation>
    </message>
    <message>
        <source>Text recognition was interrupted. Try again.</source>
        <translation>Die Texterkennung wurde unterbrochen. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Textur</translation>
    </message>
    <message>
        <source>That shortcut is already in use.</source>
        <translation>Dieses Tastenkürzel wird bereits verwendet.</translation>
    </message>
    <message>
        <source>That shortcut is assigned to another Quillarbor action.</source>
        <translation>Dieses Tastenkürzel ist einer anderen Quillarbor-Aktion zugewiesen.</translation>
    </message>
    <message>
        <source>The Quick Panel shortcut could not be registered. Choose another shortcut in Settings.</source>
        <translation>Das Tastenkürzel für die Schnellleiste konnte nicht registriert werden. Wählen Sie in den Einstellungen ein anderes Tastenkürzel.</translation>
    </message>
    <message>
        <source>The Quillarbor pairing request timed out.</source>
        <translation>Bei der Quillarbor-Kopplungsanfrage wurde die Zeit überschritten.</translation>
    </message>
    <message>
        <source>The Quillarbor pairing request was denied.</source>
        <translation>Die Quillarbor-Kopplungsanfrage wurde abgelehnt.</translation>
    </message>
    <message>
        <source>The X server&apos;s %@ extension</source>
        <translation>Die %@-Erweiterung des X-Servers</translation>
    </message>
    <message>
        <source>The answer was too large to read.</source>
        <translation>Die Antwort war zu groß zum Lesen.</translation>
    </message>
    <message>
        <source>The approval could not be saved.</source>
        <translation>Die Zustimmung konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The capture overlay could not take the keyboard. Close the window holding it and try again.</source>
        <translation>Die Aufnahmeebene konnte die Tastatur nicht übernehmen. Schließen Sie das Fenster, das sie belegt, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The capture was interrupted because a display changed.</source>
        <translation>Die Aufnahme wurde unterbrochen, weil sich ein Bildschirm geändert hat.</translation>
    </message>
    <message>
        <source>The clipboard does not contain an image.</source>
        <translation>Die Zwischenablage enthält kein Bild.</translation>
    </message>
    <message>
        <source>The connection configuration could not be read.</source>
        <translation>Die Verbindungskonfiguration konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The connection to the translation service broke off. Try again.</source>
        <translation>Die Verbindung zum Übersetzungsdienst ist abgebrochen. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The denial could not be saved.</source>
        <translation>Die Ablehnung konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The disk that holds the history is read-only.</source>
        <translation>Der Datenträger mit dem Verlauf ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The downloaded update does not match its SHA-256 checksum, so it was not installed.</source>
        <translation>Die heruntergeladene Aktualisierung stimmt nicht mit ihrer SHA-256-Prüfsumme überein und wurde daher nicht installiert.</translation>
    </message>
    <message>
        <source>The downloaded update is not the size the update information gives, so it was not installed.</source>
        <translation>Die heruntergeladene Aktualisierung hat nicht die in den Aktualisierungsinformationen angegebene Größe und wurde daher nicht installiert.</translation>
    </message>
    <message>
        <source>The existing quillarbor registration is not managed by Quillarbor.</source>
        <translation>Die vorhandene Registrierung quillarbor wird nicht von Quillarbor verwaltet.</translation>
    </message>
    <message>
        <source>The file couldn’t be saved.</source>
        <translation>Die Datei konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The full-resolution image is unavailable.</source>
        <translation>Das Bild in voller Auflösung ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>The global shortcut works while Quillarbor is running, even when another app is active.</source>
        <translation>Das globale Tastenkürzel funktioniert, solange Quillarbor läuft, auch wenn eine andere Anwendung aktiv ist.</translation>
    </message>
    <message>
        <source>The host closed the connection.</source>
        <translation>Der Server hat die Verbindung getrennt.</translation>
    </message>
    <message>
        <source>The host did not return a valid image URL. Check your upload history before retrying.</source>
        <translation>Der Bilddienst hat keine gültige Bild-URL zurückgegeben. Prüfen Sie Ihren Upload-Verlauf, bevor Sie es erneut versuchen.</translation>
    </message>
    <message>
        <source>The host name could not be found.</source>
        <translation>Der Servername wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The host refused the connection.</source>
        <translation>Der Server hat die Verbindung abgelehnt.</translation>
    </message>
    <message>
        <source>The host&apos;s certificate could not be verified.</source>
        <translation>Das Zertifikat des Servers konnte nicht überprüft werden.</translation>
    </message>
    <message>
        <source>The image could not be read for the upload.</source>
        <translation>Das Bild konnte für das Hochladen nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The image could not be rendered.</source>
        <translation>Das Bild konnte nicht gerendert werden.</translation>
    </message>
    <message>
        <source>The image exceeds the host&apos;s upload limit. Choose compression in Image Hosting settings.</source>
        <translation>Das Bild überschreitet das Upload-Limit des Bilddienstes. Wählen Sie in den Bildhosting-Einstellungen eine Komprimierung.</translation>
    </message>
    <message>
        <source>The image host could not be reached. Check your connection and try again.</source>
        <translation>Der Bilddienst ist nicht erreichbar. Prüfen Sie Ihre Verbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The image host did not answer in time. Check your upload history before retrying.</source>
        <translation>Der Bilddienst hat nicht rechtzeitig geantwortet. Prüfen Sie Ihren Upload-Verlauf, bevor Sie es erneut versuchen.</translation>
    </message>
    <message>
        <source>The image host rejected the request. Check your upload history before retrying.</source>
        <translation>Der Bilddienst hat die Anfrage abgelehnt. Prüfen Sie Ihren Upload-Verlauf, bevor Sie es erneut versuchen.</translation>
    </message>
    <message>
        <source>The image host&apos;s quota or rate limit was reached. Try again later.</source>
        <translation>Das Kontingent oder Anfragelimit des Bilddienstes ist erreicht. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The installed MCP server or prompt hook failed its health check.</source>
        <translation>Der installierte MCP-Server oder Prompt-Hook hat die Funktionsprüfung nicht bestanden.</translation>
    </message>
    <message>
        <source>The item could not be placed on the clipboard.</source>
        <translation>Der Eintrag konnte nicht in die Zwischenablage gelegt werden.</translation>
    </message>
    <message>
        <source>The limit applies only to active non-favorite history. Recently Deleted, favorites, screenshot projects and the database are separate.</source>
        <translation>Das Limit gilt nur für den aktiven Verlauf ohne Favoriten. »Zuletzt gelöscht«, Favoriten, Bildschirmfoto-Projekte und die Datenbank werden getrennt gezählt.</translation>
    </message>
    <message>
        <source>The operation failed.</source>
        <translation>Der Vorgang ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The original image could not be read.</source>
        <translation>Das Originalbild konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The pairing request could not be saved.</source>
        <translation>Die Kopplungsanfrage konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The path could not be placed on the clipboard.</source>
        <translation>Der Pfad konnte nicht in die Zwischenablage gelegt werden.</translation>
    </message>
    <message>
        <source>The preview could not be shown: %1</source>
        <translation>Die Vorschau konnte nicht angezeigt werden: %1</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>Der Drucker konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The printer stopped before the last page.</source>
        <translation>Der Drucker hat vor der letzten Seite angehalten.</translation>
    </message>
    <message>
        <source>The private local folder containing history data.</source>
        <translation>Der private lokale Ordner mit den Verlaufsdaten.</translation>
    </message>
    <message>
        <source>The prompt event did not arrive in time.</source>
        <translation>Das Prompt-Ereignis ist nicht rechtzeitig eingetroffen.</translation>
    </message>
    <message>
        <source>The prompt event is too large.</source>
        <translation>Das Prompt-Ereignis ist zu groß.</translation>
    </message>
    <message>
        <source>The prompt&apos;s images could not be identified in time.</source>
        <translation>Die Bilder des Prompts konnten nicht rechtzeitig erkannt werden.</translation>
    </message>
    <message>
        <source>The public image URL must allow viewing without signing in. It is separate from the upload endpoint.</source>
        <translation>Die öffentliche Bild-URL muss das Ansehen ohne Anmeldung erlauben. Sie ist vom Upload-Endpunkt getrennt.</translation>
    </message>
    <message>
        <source>The relative path could not be copied.</source>
        <translation>Der relative Pfad konnte nicht kopiert werden.</translation>
    </message>
    <message>
        <source>The repaired MCP server failed its health check.</source>
        <translation>Der reparierte MCP-Server hat die Funktionsprüfung nicht bestanden.</translation>
    </message>
    <message>
        <source>The saved credentials will be removed. Uploaded images will remain on the host.</source>
        <translation>Die gespeicherten Zugangsdaten werden entfernt. Hochgeladene Bilder bleiben beim Bilddienst.</translation>
    </message>
    <message>
        <source>The screen image could not be read.</source>
        <translation>Das Bildschirmbild konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The screenshot could not be copied.</source>
        <translation>Das Bildschirmfoto konnte nicht kopiert werden.</translation>
    </message>
    <message>
        <source>The screenshot could not be rendered.</source>
        <translation>Das Bildschirmfoto konnte nicht gerendert werden.</translation>
    </message>
    <message>
        <source>The screenshot could not be shared: %1</source>
        <translation>Das Bildschirmfoto konnte nicht geteilt werden: %1</translation>
    </message>
    <message>
        <source>The screenshot shortcut is in use. Choose another shortcut in Settings.</source>
        <translation>Das Tastenkürzel für Bildschirmfotos ist belegt. Wählen Sie in den Einstellungen ein anderes Tastenkürzel.</translation>
    </message>
    <message>
        <source>The selected application does not have a desktop-file id.</source>
        <translation>Die ausgewählte Anwendung hat keine Desktop-Datei-ID.</translation>
    </message>
    <message>
        <source>The selected items use different tools.</source>
        <translation>Die ausgewählten Anmerkungen verwenden unterschiedliche Werkzeuge.</translation>
    </message>
    <message>
        <source>The selected shortcut could not be registered.</source>
        <translation>Das gewählte Tastenkürzel konnte nicht registriert werden.</translation>
    </message>
    <message>
        <source>The selected window changed. Return to it and click Start, or scroll manually.</source>
        <translation>Das ausgewählte Fenster hat sich geändert. Kehren Sie zu ihm zurück und klicken Sie auf »Starten« oder scrollen Sie selbst.</translation>
    </message>
    <message>
        <source>The text could not be placed on the clipboard.</source>
        <translation>Der Text konnte nicht in die Zwischenablage gelegt werden.</translation>
    </message>
    <message>
        <source>The total number of entries currently in your library.</source>
        <translation>Die Gesamtzahl der Einträge, die sich derzeit in Ihrer Bibliothek befinden.</translation>
    </message>
    <message>
        <source>The transfer failed.</source>
        <translation>Die Übertragung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The translation service could not be reached. Try again.</source>
        <translation>Der Übersetzungsdienst ist nicht erreichbar. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The translation service did not answer in time. Try again.</source>
        <translation>Der Übersetzungsdienst hat nicht rechtzeitig geantwortet. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The translation service returned no text. Try again.</source>
        <translation>Der Übersetzungsdienst hat keinen Text zurückgegeben. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The update archive could not be read: %@</source>
        <translation>Das Aktualisierungsarchiv konnte nicht gelesen werden: %@</translation>
    </message>
    <message>
        <source>The update archive holds too many entries.</source>
        <translation>Das Aktualisierungsarchiv enthält zu viele Einträge.</translation>
    </message>
    <message>
        <source>The update archive holds version %@ instead of %@.</source>
        <translation>Das Aktualisierungsarchiv enthält Version %@ statt %@.</translation>
    </message>
    <message>
        <source>The update archive is damaged: %@</source>
        <translation>Das Aktualisierungsarchiv ist beschädigt: %@</translation>
    </message>
    <message>
        <source>The update archive is not a complete Quillarbor release, so it was not installed.</source>
        <translation>Das Aktualisierungsarchiv enthält keine vollständige Quillarbor-Version und wurde daher nicht installiert.</translation>
    </message>
    <message>
        <source>The update archive unpacks to too much data.</source>
        <translation>Das Aktualisierungsarchiv ergibt entpackt zu viele Daten.</translation>
    </message>
    <message>
        <source>The update could not be downloaded: %@</source>
        <translation>Die Aktualisierung konnte nicht heruntergeladen werden: %@</translation>
    </message>
    <message>
        <source>The update could not be installed: %@: %@</source>
        <translation>Die Aktualisierung konnte nicht installiert werden: %@: %@</translation>
    </message>
    <message>
        <source>The update could not be saved: %@</source>
        <translation>Die Aktualisierung konnte nicht gespeichert werden: %@</translation>
    </message>
    <message>
        <source>The update could not be unpacked: %@: %@</source>
        <translation>Die Aktualisierung konnte nicht entpackt werden: %@: %@</translation>
    </message>
    <message>
        <source>The update failed</source>
        <translation>Die Aktualisierung ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The update information could not be read.</source>
        <translation>Die Aktualisierungsinformationen konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The update information is larger than 1 MiB.</source>
        <translation>Die Aktualisierungsinformationen sind größer als 1 MiB.</translation>
    </message>
    <message>
        <source>The update information is not signed by Quillarbor&apos;s developers, so it was ignored.</source>
        <translation>Die Aktualisierungsinformationen sind nicht von den Entwicklern von Quillarbor signiert und wurden daher ignoriert.</translation>
    </message>
    <message>
        <source>The update information is older than information Quillarbor received before, so it was ignored.</source>
        <translation>Die Aktualisierungsinformationen sind älter als die, die Quillarbor zuvor erhalten hat, und wurden daher ignoriert.</translation>
    </message>
    <message>
        <source>The update is installed when Quillarbor quits. Relaunch now to start using it.</source>
        <translation>Die Aktualisierung wird installiert, wenn Quillarbor beendet wird. Starten Sie jetzt neu, um sie zu verwenden.</translation>
    </message>
    <message>
        <source>The update server answered with status %@.</source>
        <translation>Der Aktualisierungsserver hat mit Status %@ geantwortet.</translation>
    </message>
    <message>
        <source>The update server could not be reached: %@</source>
        <translation>Der Aktualisierungsserver ist nicht erreichbar: %@</translation>
    </message>
    <message>
        <source>The update server did not answer over a secure connection (HTTPS), so nothing was downloaded.</source>
        <translation>Der Aktualisierungsserver hat nicht über eine sichere Verbindung (HTTPS) geantwortet, daher wurde nichts heruntergeladen.</translation>
    </message>
    <message>
        <source>The update server did not answer within 30 seconds.</source>
        <translation>Der Aktualisierungsserver hat nicht innerhalb von 30 Sekunden geantwortet.</translation>
    </message>
    <message>
        <source>The update server sent a larger file than the update information gives.</source>
        <translation>Der Aktualisierungsserver hat eine größere Datei gesendet, als in den Aktualisierungsinformationen angegeben.</translation>
    </message>
    <message>
        <source>The update server stopped answering for 30 seconds.</source>
        <translation>Der Aktualisierungsserver hat 30 Sekunden lang nicht mehr geantwortet.</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a file with set-id bits (&quot;%@&quot;).</source>
        <translation>Die Aktualisierung wurde nicht installiert: Ihr Archiv enthält eine Datei mit Set-ID-Bits (»%@«).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a path that leads outside its folder (&quot;%@&quot;).</source>
        <translation>Die Aktualisierung wurde nicht installiert: Ihr Archiv enthält einen Pfad, der aus seinem Ordner hinausführt (»%@«).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a path through a file (&quot;%@&quot;).</source>
        <translation>Die Aktualisierung wurde nicht installiert: Ihr Archiv enthält einen Pfad, der durch eine Datei führt (»%@«).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds an entry that is not a plain file or folder (&quot;%@&quot;).</source>
        <translation>Die Aktualisierung wurde nicht installiert: Ihr Archiv enthält einen Eintrag, der weder eine gewöhnliche Datei noch ein Ordner ist (»%@«).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds the same path twice (&quot;%@&quot;).</source>
        <translation>Die Aktualisierung wurde nicht installiert: Ihr Archiv enthält denselben Pfad zweimal (»%@«).</translation>
    </message>
    <message>
        <source>The update&apos;s program is not executable.</source>
        <translation>Das Programm der Aktualisierung ist nicht ausführbar.</translation>
    </message>
    <message>
        <source>There is nothing to print.</source>
        <translation>Es gibt nichts zu drucken.</translation>
    </message>
    <message>
        <source>These items will be removed from this library and cannot be restored.</source>
        <translation>Diese Einträge werden aus dieser Bibliothek entfernt und können nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>This connection will be able to search saved clipboard text and file paths. Other connections keep their own permissions.</source>
        <translation>Diese Verbindung kann gespeicherten Zwischenablage-Text und Dateipfade durchsuchen. Andere Verbindungen behalten ihre eigenen Berechtigungen.</translation>
    </message>
    <message>
        <source>This copy of Quillarbor is managed by your system. Update it through your package manager.</source>
        <translation>Diese Quillarbor-Installation wird von Ihrem System verwaltet. Aktualisieren Sie sie über Ihre Paketverwaltung.</translation>
    </message>
    <message>
        <source>This copy of Quillarbor was not installed from a Quillarbor release folder of your own, so it cannot replace itself. Update it through your package manager.</source>
        <translation>Diese Quillarbor-Installation stammt nicht aus einem eigenen Programmordner von Quillarbor und kann sich daher nicht selbst ersetzen. Aktualisieren Sie sie über Ihre Paketverwaltung.</translation>
    </message>
    <message>
        <source>This document cannot be previewed: the preview engine could not be loaded.</source>
        <translation>Dieses Dokument kann nicht in der Vorschau angezeigt werden: Die Vorschau-Engine konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>This grants access only to exactly matched images in the current prompt and allows copies into its current workspace. Clipboard history search remains off.</source>
        <translation>Dies gewährt nur Zugriff auf genau zugeordnete Bilder im aktuellen Prompt und erlaubt Kopien in dessen aktuellen Arbeitsbereich. Die Suche im Zwischenablage-Verlauf bleibt ausgeschaltet.</translation>
    </message>
    <message>
        <source>This image format cannot be uploaded without losing quality or animation. Choose another host or format.</source>
        <translation>Dieses Bildformat kann nicht ohne Verlust an Qualität oder Animation hochgeladen werden. Wählen Sie einen anderen Bilddienst oder ein anderes Format.</translation>
    </message>
    <message>
        <source>This image format is not supported.</source>
        <translation>Dieses Bildformat wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>This image is too large. Export a smaller area or separate sections.</source>
        <translation>Dieses Bild ist zu groß. Exportieren Sie einen kleineren Bereich oder einzelne Abschnitte.</translation>
    </message>
    <message>
        <source>This image project is invalid or too large.</source>
        <translation>Dieses Bildprojekt ist ungültig oder zu groß.</translation>
    </message>
    <message>
        <source>This revokes the local credential. Remove the copied Quillarbor configuration from your client separately. Other connections are unaffected.</source>
        <translation>Dadurch werden die lokalen Zugangsdaten widerrufen. Entfernen Sie die kopierte Quillarbor-Konfiguration separat aus Ihrem Client. Andere Verbindungen sind nicht betroffen.</translation>
    </message>
    <message>
        <source>This text could not be rendered, so it is shown as plain text.</source>
        <translation>Dieser Text konnte nicht dargestellt werden und wird daher als reiner Text angezeigt.</translation>
    </message>
    <message>
        <source>This text is no longer in the history.</source>
        <translation>Dieser Text ist nicht mehr im Verlauf.</translation>
    </message>
    <message>
        <source>Tints</source>
        <translation>Tönungen</translation>
    </message>
    <message>
        <source>Toggle Favorite</source>
        <translation>Favorit umschalten</translation>
    </message>
    <message>
        <source>Toggle Inspector</source>
        <translation>Inspektor umschalten</translation>
    </message>
    <message>
        <source>Tool keys work on the canvas. Text fields keep normal typing.</source>
        <translation>Werkzeugtasten wirken auf der Leinwand. In Textfeldern wird normal getippt.</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>Übersetzen</translation>
    </message>
    <message>
        <source>Translate Into</source>
        <translation>Übersetzen in</translation>
    </message>
    <message>
        <source>Translating…</source>
        <translation>Wird übersetzt …</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Übersetzung</translation>
    </message>
    <message>
        <source>Translation Result</source>
        <translation>Übersetzungsergebnis</translation>
    </message>
    <message>
        <source>Translation Service</source>
        <translation>Übersetzungsdienst</translation>
    </message>
    <message>
        <source>Translation copied to clipboard</source>
        <translation>Übersetzung in die Zwischenablage kopiert</translation>
    </message>
    <message>
        <source>Translation failed (%d).</source>
        <translation>Übersetzung fehlgeschlagen (%d).</translation>
    </message>
    <message>
        <source>Translation failed (%d): %@</source>
        <translation>Übersetzung fehlgeschlagen (%d): %@</translation>
    </message>
    <message>
        <source>Translation is not available in this version of Quillarbor.</source>
        <translation>Übersetzung ist in dieser Version von Quillarbor nicht verfügbar.</translation>
    </message>
    <message>
        <source>Translucent Quick Panel</source>
        <translation>Durchscheinende Schnellleiste</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Try a different word or filter.</source>
        <translation>Versuchen Sie ein anderes Wort oder einen anderen Filter.</translation>
    </message>
    <message>
        <source>Try another search or filter.</source>
        <translation>Versuchen Sie eine andere Suche oder einen anderen Filter.</translation>
    </message>
    <message>
        <source>Turn off to capture Quillarbor windows. Capture controls are always excluded.</source>
        <translation>Ausschalten, um Quillarbor-Fenster aufzunehmen. Aufnahme-Bedienelemente werden immer ausgeschlossen.</translation>
    </message>
    <message>
        <source>Turn on the %@ extension in the X server&apos;s configuration.</source>
        <translation>Schalten Sie die %@-Erweiterung in der Konfiguration des X-Servers ein.</translation>
    </message>
    <message>
        <source>Turn on “Launch at login” in Quillarbor&apos;s General settings.</source>
        <translation>Schalten Sie »Beim Anmelden starten« in den allgemeinen Einstellungen von Quillarbor ein.</translation>
    </message>
    <message>
        <source>Type shortcut</source>
        <translation>Tastenkürzel eingeben</translation>
    </message>
    <message>
        <source>Type to search. Tab enters results, arrow keys select, Return pastes, and Space previews. Right-click a card for its actions.</source>
        <translation>Tippen Sie zum Suchen. Tab wechselt in die Ergebnisse, die Pfeiltasten wählen aus, die Eingabetaste fügt ein und die Leertaste zeigt eine Vorschau. Klicken Sie mit der rechten Maustaste auf eine Karte, um ihre Aktionen zu sehen.</translation>
    </message>
    <message>
        <source>UU Remote</source>
        <translation>UU Remote</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undo Section</source>
        <translation>Abschnitt rückgängig machen</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>Gruppierung aufheben</translation>
    </message>
    <message>
        <source>Universal MCP</source>
        <translation>Universelles MCP</translation>
    </message>
    <message>
        <source>Universal MCP · manual invocation</source>
        <translation>Universelles MCP · manueller Aufruf</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Unknown App</source>
        <translation>Unbekannte Anwendung</translation>
    </message>
    <message>
        <source>Unknown command %@.</source>
        <translation>Unbekannter Befehl %@.</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>Unlock Annotation</source>
        <translation>Anmerkung entsperren</translation>
    </message>
    <message>
        <source>Unlock Pinned Images</source>
        <translation>Angeheftete Bilder entsperren</translation>
    </message>
    <message>
        <source>Unlock position</source>
        <translation>Position entsperren</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>Aktualisierung verfügbar</translation>
    </message>
    <message>
        <source>Update this connection without pairing again or changing its permissions.</source>
        <translation>Diese Verbindung aktualisieren, ohne erneut zu koppeln oder ihre Berechtigungen zu ändern.</translation>
    </message>
    <message>
        <source>Updates are not available in this build of Quillarbor.</source>
        <translation>In diesem Build von Quillarbor sind keine Aktualisierungen verfügbar.</translation>
    </message>
    <message>
        <source>Updates are not available: the update feed address is not HTTPS.</source>
        <translation>Aktualisierungen sind nicht verfügbar: Die Adresse des Aktualisierungs-Feeds ist kein HTTPS.</translation>
    </message>
    <message>
        <source>Updates are not available: this build of Quillarbor carries no update feed address or signing key.</source>
        <translation>Aktualisierungen sind nicht verfügbar: Dieser Build von Quillarbor enthält weder eine Adresse für den Aktualisierungs-Feed noch einen Signaturschlüssel.</translation>
    </message>
    <message>
        <source>Updates are not checked while Quillarbor runs in test mode.</source>
        <translation>Im Testmodus von Quillarbor wird nicht nach Aktualisierungen gesucht.</translation>
    </message>
    <message>
        <source>Updating image…</source>
        <translation>Bild wird aktualisiert …</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Upload Format</source>
        <translation>Upload-Format</translation>
    </message>
    <message>
        <source>Upload History</source>
        <translation>Upload-Verlauf</translation>
    </message>
    <message>
        <source>Upload Image</source>
        <translation>Bild hochladen</translation>
    </message>
    <message>
        <source>Upload Preferences</source>
        <translation>Upload-Einstellungen</translation>
    </message>
    <message>
        <source>Upload access denied. Check your credentials and bucket permissions.</source>
        <translation>Hochladen verweigert. Prüfen Sie Ihre Zugangsdaten und die Berechtigungen des Buckets.</translation>
    </message>
    <message>
        <source>Upload complete</source>
        <translation>Hochladen abgeschlossen</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>Hochladen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Upload interrupted. Check your upload history before retrying.</source>
        <translation>Hochladen unterbrochen. Prüfen Sie Ihren Upload-Verlauf, bevor Sie es erneut versuchen.</translation>
    </message>
    <message>
        <source>Upload selected images directly to your own image hosting account.</source>
        <translation>Ausgewählte Bilder direkt in Ihr eigenes Bildhosting-Konto hochladen.</translation>
    </message>
    <message>
        <source>Upload to</source>
        <translation>Hochladen auf</translation>
    </message>
    <message>
        <source>Upload to Image Host</source>
        <translation>Auf Bilddienst hochladen</translation>
    </message>
    <message>
        <source>Upload to Image Host…</source>
        <translation>Auf Bilddienst hochladen …</translation>
    </message>
    <message>
        <source>Uploaded images will remain on the host.</source>
        <translation>Hochgeladene Bilder bleiben beim Bilddienst.</translation>
    </message>
    <message>
        <source>Uploaded, but the public image URL could not be verified. Check the public domain and access settings.</source>
        <translation>Hochgeladen, aber die öffentliche Bild-URL konnte nicht überprüft werden. Prüfen Sie die öffentliche Domain und die Zugriffseinstellungen.</translation>
    </message>
    <message>
        <source>Uploaded; check image link</source>
        <translation>Hochgeladen; Bildlink prüfen</translation>
    </message>
    <message>
        <source>Uploading…</source>
        <translation>Wird hochgeladen …</translation>
    </message>
    <message>
        <source>Uploads a small sample image to your host. It remains there until you delete it on the host&apos;s website.</source>
        <translation>Lädt ein kleines Beispielbild zu Ihrem Bilddienst hoch. Es bleibt dort, bis Sie es auf der Website des Bilddienstes löschen.</translation>
    </message>
    <message>
        <source>Usage against the current non-favorite storage limit.</source>
        <translation>Belegung im Verhältnis zum aktuellen Speicherlimit für Nicht-Favoriten.</translation>
    </message>
    <message>
        <source>Usage: %@</source>
        <translation>Aufruf: %@</translation>
    </message>
    <message>
        <source>Use 0 for free sizing. Release the mouse to capture; Escape cancels.</source>
        <translation>Verwenden Sie 0 für freie Größe. Lassen Sie die Maustaste los, um aufzunehmen; Esc bricht ab.</translation>
    </message>
    <message>
        <source>Use Copy Original Image Reference on an image, then paste into your agent. It reads only those exact originals. Full clipboard history is a separate permission.</source>
        <translation>Verwenden Sie »Verweis auf Originalbild kopieren« für ein Bild und fügen Sie es dann in Ihren Agenten ein. Er liest nur genau diese Originale. Der vollständige Zwischenablage-Verlauf ist eine eigene Berechtigung.</translation>
    </message>
    <message>
        <source>Use PNG</source>
        <translation>PNG verwenden</translation>
    </message>
    <message>
        <source>Use Workspace</source>
        <translation>Arbeitsbereich verwenden</translation>
    </message>
    <message>
        <source>Use compact history rows</source>
        <translation>Kompakte Verlaufszeilen verwenden</translation>
    </message>
    <message>
        <source>Use the system appearance or keep Quillarbor light or dark.</source>
        <translation>Das Erscheinungsbild des Systems verwenden oder Quillarbor immer hell oder dunkel darstellen.</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Verwendet</translation>
    </message>
    <message>
        <source>Used for automatic paste and automatic scrolling. Manual copying and scrolling remain available.</source>
        <translation>Wird für automatisches Einfügen und automatisches Scrollen verwendet. Manuelles Kopieren und Scrollen bleiben verfügbar.</translation>
    </message>
    <message>
        <source>Used for screenshots and screen text recognition. Images are processed on this computer.</source>
        <translation>Wird für Bildschirmfotos und die Texterkennung auf dem Bildschirm verwendet. Bilder werden auf diesem Rechner verarbeitet.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Version %@ available</source>
        <translation>Version %@ verfügbar</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Vertical Position</source>
        <translation>Vertikale Position</translation>
    </message>
    <message>
        <source>Vibrant</source>
        <translation>Kräftig</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>Original anzeigen</translation>
    </message>
    <message>
        <source>View update %@</source>
        <translation>Aktualisierung %@ ansehen</translation>
    </message>
    <message>
        <source>Violet Glow</source>
        <translation>Violettes Leuchten</translation>
    </message>
    <message>
        <source>Waiting for a stable overlap. Scroll slowly or pause animations.</source>
        <translation>Warten auf eine stabile Überlappung. Scrollen Sie langsam oder pausieren Sie Animationen.</translation>
    </message>
    <message>
        <source>Wallpaper</source>
        <translation>Hintergrundbild</translation>
    </message>
    <message>
        <source>Warm Paper</source>
        <translation>Warmes Papier</translation>
    </message>
    <message>
        <source>Water Drop</source>
        <translation>Wassertropfen</translation>
    </message>
    <message>
        <source>Waves</source>
        <translation>Wellen</translation>
    </message>
    <message>
        <source>WebP Compression</source>
        <translation>WebP-Komprimierung</translation>
    </message>
    <message>
        <source>When hidden, use the tray icon or shortcut. Open image editors temporarily keep Quillarbor in the task bar and the window switcher.</source>
        <translation>Im ausgeblendeten Zustand verwenden Sie das Symbol im Systembereich oder das Tastenkürzel. Geöffnete Bildeditoren halten Quillarbor vorübergehend in der Taskleiste und im Fensterwechsler.</translation>
    </message>
    <message>
        <source>When off, a new screenshot or image opens in place of the editor already on screen. Earlier images stay in Recent Images.</source>
        <translation>Wenn ausgeschaltet, öffnet sich ein neues Bildschirmfoto oder Bild anstelle des bereits angezeigten Editors. Frühere Bilder bleiben unter »Letzte Bilder«.</translation>
    </message>
    <message>
        <source>Where matched source files are copied for connected agents.</source>
        <translation>Wohin passende Quelldateien für verbundene Agenten kopiert werden.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Window Outline</source>
        <translation>Fensterumriss</translation>
    </message>
    <message>
        <source>Window Shadow</source>
        <translation>Fensterschatten</translation>
    </message>
    <message>
        <source>Wood Tap</source>
        <translation>Holzklopfen</translation>
    </message>
    <message>
        <source>Workspace</source>
        <translation>Arbeitsbereich</translation>
    </message>
    <message>
        <source>Workspace updated</source>
        <translation>Arbeitsbereich aktualisiert</translation>
    </message>
    <message>
        <source>X Post</source>
        <translation>X-Beitrag</translation>
    </message>
    <message>
        <source>YouTube Thumbnail</source>
        <translation>YouTube-Vorschaubild</translation>
    </message>
    <message>
        <source>Your open screenshots were kept. Save them, then quit again.</source>
        <translation>Ihre geöffneten Bildschirmfotos wurden behalten. Speichern Sie sie und beenden Sie dann erneut.</translation>
    </message>
    <message>
        <source>Your text</source>
        <translation>Ihr Text</translation>
    </message>
    <message>
        <source>You’re up to date!</source>
        <translation>Sie sind auf dem neuesten Stand!</translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>Null KB</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom In Canvas</source>
        <translation>Leinwand vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom Out Canvas</source>
        <translation>Leinwand verkleinern</translation>
    </message>
    <message numerus="yes">
        <source>and %lld more</source>
        <translation>
            <numerusform>und %lld weitere</numerusform>
            <numerusform>und %lld weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>byte</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>check the agent&apos;s connection (%@ for one JSON line);</source>
        <translation>die Verbindung des Agenten prüfen (%@ für eine JSON-Zeile);</translation>
    </message>
    <message>
        <source>exits with status 1 when a part is unavailable</source>
        <translation>endet mit Status 1, wenn ein Teil nicht verfügbar ist</translation>
    </message>
    <message>
        <source>it holds no picture this application reads</source>
        <translation>sie enthält kein Bild, das diese Anwendung lesen kann</translation>
    </message>
    <message>
        <source>pair the agent with Quillarbor and install its integration</source>
        <translation>den Agenten mit Quillarbor koppeln und seine Integration installieren</translation>
    </message>
    <message>
        <source>pointer and selections</source>
        <translation>Zeiger und Auswahlen</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>quillarborctl did not finish in time.</source>
        <translation>quillarborctl wurde nicht rechtzeitig fertig.</translation>
    </message>
    <message>
        <source>quillarborctl must run from the Quillarbor app bundle.</source>
        <translation>quillarborctl muss aus der Quillarbor-Installation heraus ausgeführt werden.</translation>
    </message>
    <message>
        <source>reinstall the agent&apos;s integration for the helpers beside this program</source>
        <translation>die Integration des Agenten für die Hilfsprogramme neben diesem Programm neu installieren</translation>
    </message>
    <message>
        <source>remove the agent&apos;s integration</source>
        <translation>die Integration des Agenten entfernen</translation>
    </message>
    <message>
        <source>screen layout</source>
        <translation>Bildschirmanordnung</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>diesen Text anzeigen</translation>
    </message>
    <message>
        <source>synthetic keys</source>
        <translation>synthetische Tasten</translation>
    </message>
    <message>
        <source>the archive reader</source>
        <translation>Archivleser</translation>
    </message>
    <message>
        <source>the file is missing or not a regular file</source>
        <translation>die Datei fehlt oder ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>the image reader is not installed</source>
        <translation>das Programm zum Lesen von Bildern ist nicht installiert</translation>
    </message>
    <message>
        <source>the same as %@</source>
        <translation>wie %@</translation>
    </message>
    <message>
        <source>window images</source>
        <translation>Fensterbilder</translation>
    </message>
    <message>
        <source>© Wynmora. Quillarbor keeps your history on this computer.</source>
        <translation>© Wynmora. Quillarbor speichert Ihren Verlauf auf diesem Rechner.</translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
</context>
</TS>
