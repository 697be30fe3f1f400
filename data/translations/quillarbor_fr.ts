<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Quillarbor</name>
    <message>
        <source>&quot;%@&quot; did not finish within %@ seconds and was stopped.</source>
        <translation>« %@ » ne s’est pas terminé en %@ secondes et a été arrêté.</translation>
    </message>
    <message>
        <source>&quot;%@&quot; failed with exit status %@.</source>
        <translation>« %@ » a échoué avec le code de sortie %@.</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>%@ (HTTP %@)</source>
        <translation>%@ (HTTP %@)</translation>
    </message>
    <message>
        <source>%@ (HTTP %@: %@)</source>
        <translation>%@ (HTTP %@ : %@)</translation>
    </message>
    <message>
        <source>%@ Check your upload history before retrying.</source>
        <translation>%@ Vérifiez votre historique des mises en ligne avant de réessayer.</translation>
    </message>
    <message>
        <source>%@ Rollback also failed: %@</source>
        <translation>%@ L’annulation a également échoué : %@</translation>
    </message>
    <message>
        <source>%@ Rollback failed: %@</source>
        <translation>%@ L’annulation a échoué : %@</translation>
    </message>
    <message>
        <source>%@ also holds %@</source>
        <translation>%@ contient aussi %@</translation>
    </message>
    <message>
        <source>%@ has no %@</source>
        <translation>%@ ne contient pas %@</translation>
    </message>
    <message>
        <source>%@ is not a JSON object.</source>
        <translation>%@ n’est pas un objet JSON.</translation>
    </message>
    <message>
        <source>%@ is not a folder of yours</source>
        <translation>%@ n’est pas un dossier qui vous appartient</translation>
    </message>
    <message>
        <source>%@ is not a folder of yours alone</source>
        <translation>%@ n’est pas un dossier qui n’appartient qu’à vous</translation>
    </message>
    <message>
        <source>%@ is not a plain file or folder</source>
        <translation>%@ n’est ni un fichier ordinaire ni un dossier</translation>
    </message>
    <message>
        <source>%@ is not connected to Quillarbor. Start the connection from Quillarbor&apos;s agent settings.</source>
        <translation>%@ n’est pas connecté à Quillarbor. Lancez la connexion depuis les paramètres des agents de Quillarbor.</translation>
    </message>
    <message>
        <source>%@ is not inside a release folder</source>
        <translation>%@ ne se trouve pas dans un dossier de version de Quillarbor</translation>
    </message>
    <message>
        <source>%@ is not part of the release</source>
        <translation>%@ ne fait pas partie de cette version de Quillarbor</translation>
    </message>
    <message>
        <source>%@ is not valid JSON: %@</source>
        <translation>%@ n’est pas un JSON valide : %@</translation>
    </message>
    <message>
        <source>%@ is not valid JSON: the top level is neither an object nor an array.</source>
        <translation>%@ n’est pas un JSON valide : le niveau supérieur n’est ni un objet ni un tableau.</translation>
    </message>
    <message>
        <source>%@ is not valid TOML: %@ (line %@, column %@).</source>
        <translation>%@ n’est pas un TOML valide : %@ (ligne %@, colonne %@).</translation>
    </message>
    <message>
        <source>%@ is not yours alone</source>
        <translation>%@ ne vous appartient pas exclusivement</translation>
    </message>
    <message>
        <source>%@ is required.</source>
        <translation>%@ est requis.</translation>
    </message>
    <message>
        <source>%@ options</source>
        <translation>Options de %@</translation>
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
            <numerusform>%lld fichier</numerusform>
            <numerusform>%lld fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld items</source>
        <translation>
            <numerusform>%lld élément</numerusform>
            <numerusform>%lld éléments</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld minutes</source>
        <translation>
            <numerusform>%lld minute</numerusform>
            <numerusform>%lld minutes</numerusform>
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
            <numerusform>%lld seconde</numerusform>
            <numerusform>%lld secondes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld selected</source>
        <translation>
            <numerusform>%lld sélectionné</numerusform>
            <numerusform>%lld sélectionnés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld times</source>
        <translation>
            <numerusform>%lld fois</numerusform>
            <numerusform>%lld fois</numerusform>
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
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>1 GiB</source>
        <translation>1 Gio</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 jour</translation>
    </message>
    <message>
        <source>10 GiB</source>
        <translation>10 Gio</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>30 days</source>
        <translation>30 jours</translation>
    </message>
    <message>
        <source>5 GiB</source>
        <translation>5 Gio</translation>
    </message>
    <message>
        <source>512 MiB</source>
        <translation>512 Mio</translation>
    </message>
    <message>
        <source>7 days</source>
        <translation>7 jours</translation>
    </message>
    <message>
        <source>90 days</source>
        <translation>90 jours</translation>
    </message>
    <message>
        <source>A built-in preset cannot be deleted.</source>
        <translation>Un préréglage intégré ne peut pas être supprimé.</translation>
    </message>
    <message>
        <source>A collapsed Recent Screenshots bar leaves the corner after a few idle seconds, so it never covers other apps&apos; buttons. Point at the edge handle to open it, or drag the handle along either screen edge.</source>
        <translation>Une barre Captures récentes repliée quitte le coin après quelques secondes d’inactivité, pour ne jamais couvrir les boutons des autres applications. Pointez la poignée au bord pour l’ouvrir, ou faites glisser la poignée le long de l’un des bords de l’écran.</translation>
    </message>
    <message>
        <source>A credential could not be created. Try again.</source>
        <translation>Impossible de créer les identifiants. Réessayez.</translation>
    </message>
    <message>
        <source>A new version of Quillarbor is available!</source>
        <translation>Une nouvelle version de Quillarbor est disponible !</translation>
    </message>
    <message>
        <source>A private, native clipboard library that keeps the original source within reach.</source>
        <translation>Une bibliothèque de presse-papiers privée et native qui garde la source d’origine à portée de main.</translation>
    </message>
    <message>
        <source>API Base URL</source>
        <translation>URL de base de l’API</translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>Clé d’API</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Accent Color</source>
        <translation>Couleur d’accent</translation>
    </message>
    <message>
        <source>Access Key ID</source>
        <translation>ID de clé d’accès</translation>
    </message>
    <message>
        <source>Accessibility Permission</source>
        <translation>Autorisation d’accessibilité</translation>
    </message>
    <message>
        <source>Account ID</source>
        <translation>ID de compte</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>Active non-favorite history, with shared files counted once.</source>
        <translation>Historique actif hors favoris, les fichiers partagés n’étant comptés qu’une fois.</translation>
    </message>
    <message>
        <source>Active tool</source>
        <translation>Outil actif</translation>
    </message>
    <message>
        <source>Actual Pixels</source>
        <translation>Pixels réels</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Taille réelle</translation>
    </message>
    <message>
        <source>Add Another Agent</source>
        <translation>Ajouter un autre agent</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>Ajouter une application</translation>
    </message>
    <message>
        <source>Add Connection</source>
        <translation>Ajouter une connexion</translation>
    </message>
    <message>
        <source>Add Image Host…</source>
        <translation>Ajouter un hébergeur d’images…</translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation>Ajouter des images</translation>
    </message>
    <message>
        <source>Add Image…</source>
        <translation>Ajouter une image…</translation>
    </message>
    <message>
        <source>Add Selected to Favorites</source>
        <translation>Ajouter la sélection aux favoris</translation>
    </message>
    <message>
        <source>Add an application to keep its clipboard changes out of history.</source>
        <translation>Ajoutez une application pour que ses modifications du presse-papiers restent hors de l’historique.</translation>
    </message>
    <message>
        <source>Add another application</source>
        <translation>Ajouter une autre application</translation>
    </message>
    <message>
        <source>Add or remove selected items from Favorites.</source>
        <translation>Ajouter les éléments sélectionnés aux favoris ou les en retirer.</translation>
    </message>
    <message>
        <source>Add source metadata to image attachments</source>
        <translation>Ajouter les métadonnées de source aux images jointes</translation>
    </message>
    <message>
        <source>Add this configuration to your local MCP client.</source>
        <translation>Ajoutez cette configuration à votre client MCP local.</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Ajouter aux favoris</translation>
    </message>
    <message>
        <source>Add to canvas</source>
        <translation>Ajouter au canevas</translation>
    </message>
    <message>
        <source>Advanced Connection Guide</source>
        <translation>Guide de connexion avancée</translation>
    </message>
    <message>
        <source>After Capture</source>
        <translation>Après la capture</translation>
    </message>
    <message>
        <source>After Collapsing</source>
        <translation>Après le repli</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Agent Connections</source>
        <translation>Connexions d’agents</translation>
    </message>
    <message>
        <source>Agent configuration failed: %@</source>
        <translation>La configuration de l’agent a échoué : %@</translation>
    </message>
    <message>
        <source>Agent identity is required.</source>
        <translation>L’identité de l’agent est requise.</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>Agents</translation>
    </message>
    <message>
        <source>Agents: %@ (the default), %@, %@, or %@.</source>
        <translation>Agents : %@ (par défaut), %@, %@ ou %@.</translation>
    </message>
    <message>
        <source>Align &amp; Distribute</source>
        <translation>Aligner et répartir</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alignement</translation>
    </message>
    <message>
        <source>All Applications</source>
        <translation>Toutes les applications</translation>
    </message>
    <message>
        <source>All Items</source>
        <translation>Tous les éléments</translation>
    </message>
    <message>
        <source>All Workspaces</source>
        <translation>Tous les bureaux</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Allow %@ to connect?</source>
        <translation>Autoriser %@ à se connecter ?</translation>
    </message>
    <message>
        <source>Allow Accessibility, then click Start. You can also turn off Auto Scroll and scroll manually.</source>
        <translation>Accordez l’autorisation d’accessibilité, puis cliquez sur Démarrer. Vous pouvez aussi désactiver le défilement automatique et faire défiler manuellement.</translation>
    </message>
    <message>
        <source>Allow Connection</source>
        <translation>Autoriser la connexion</translation>
    </message>
    <message>
        <source>Allow History Access</source>
        <translation>Autoriser l’accès à l’historique</translation>
    </message>
    <message>
        <source>Allow Quillarbor to launch when you sign in to this computer.</source>
        <translation>Permettre à Quillarbor de se lancer lorsque vous ouvrez une session sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Allow Screen Recording in System Settings to take screenshots.</source>
        <translation>Autorisez l’enregistrement de l’écran dans les paramètres du système pour faire des captures d’écran.</translation>
    </message>
    <message>
        <source>Allow access only to exact images shared by an attachment or original reference.</source>
        <translation>N’autoriser l’accès qu’aux images exactes partagées par une pièce jointe ou une référence d’origine.</translation>
    </message>
    <message>
        <source>Allow access to complete clipboard history?</source>
        <translation>Autoriser l’accès à tout l’historique du presse-papiers ?</translation>
    </message>
    <message>
        <source>Allow the agent to search clipboard text, metadata, and file paths.</source>
        <translation>Autoriser l’agent à rechercher dans le texte, les métadonnées et les chemins de fichiers du presse-papiers.</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Amber Glow</source>
        <translation>Halo ambré</translation>
    </message>
    <message>
        <source>An X11 display</source>
        <translation>Un affichage X11</translation>
    </message>
    <message>
        <source>An autostart entry for Quillarbor</source>
        <translation>Une entrée de démarrage automatique pour Quillarbor</translation>
    </message>
    <message>
        <source>An unmanaged Cursor rule named quillarbor-origin-link.mdc already exists.</source>
        <translation>Une règle Cursor non gérée nommée quillarbor-origin-link.mdc existe déjà.</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists in Claude Code.</source>
        <translation>Un serveur MCP non géré nommé quillarbor existe déjà dans Claude Code.</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists in Cursor.</source>
        <translation>Un serveur MCP non géré nommé quillarbor existe déjà dans Cursor.</translation>
    </message>
    <message>
        <source>An unmanaged MCP server named quillarbor already exists.</source>
        <translation>Un serveur MCP non géré nommé quillarbor existe déjà.</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Animate tray icon when a copy is saved</source>
        <translation>Animer l’icône de la zone de notification lorsqu’une copie est enregistrée</translation>
    </message>
    <message>
        <source>Annotation color</source>
        <translation>Couleur de l’annotation</translation>
    </message>
    <message>
        <source>Any local MCP client can use a custom connection. Exported settings do not prove that a client is connected.</source>
        <translation>Tout client MCP local peut utiliser une connexion personnalisée. Des paramètres exportés ne prouvent pas qu’un client est connecté.</translation>
    </message>
    <message>
        <source>App Store</source>
        <translation>App Store</translation>
    </message>
    <message>
        <source>App language</source>
        <translation>Langue de l’app</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>Application Could Not Be Excluded</source>
        <translation>Impossible d’exclure l’application</translation>
    </message>
    <message>
        <source>Apply After Capture</source>
        <translation>Appliquer après la capture</translation>
    </message>
    <message>
        <source>Apply Redactions</source>
        <translation>Appliquer le caviardage</translation>
    </message>
    <message>
        <source>Apricot</source>
        <translation>Abricot</translation>
    </message>
    <message>
        <source>Area Selection</source>
        <translation>Sélection de zone</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>Disposer</translation>
    </message>
    <message>
        <source>Arrange Images</source>
        <translation>Disposer les images</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Flèche</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Proportions</translation>
    </message>
    <message>
        <source>Attach a private source marker when supported by the destination app.</source>
        <translation>Joindre un marqueur de source privé lorsque l’application de destination le permet.</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation>Aurore</translation>
    </message>
    <message>
        <source>Authorized</source>
        <translation>Autorisé</translation>
    </message>
    <message>
        <source>Auto Scroll</source>
        <translation>Défilement auto</translation>
    </message>
    <message>
        <source>Auto-hide Previews</source>
        <translation>Masquer automatiquement les aperçus</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Automatic Scrolling</source>
        <translation>Défilement automatique</translation>
    </message>
    <message>
        <source>Automatic scrolling paused. Click Start to continue.</source>
        <translation>Défilement automatique en pause. Cliquez sur Démarrer pour continuer.</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Rechercher automatiquement les mises à jour</translation>
    </message>
    <message>
        <source>Automatically download and install updates</source>
        <translation>Télécharger et installer automatiquement les mises à jour</translation>
    </message>
    <message>
        <source>Automatically ignore clipboard changes from recognized password managers.</source>
        <translation>Ignorer automatiquement les modifications du presse-papiers provenant des gestionnaires de mots de passe reconnus.</translation>
    </message>
    <message>
        <source>Automatically preview large images</source>
        <translation>Afficher automatiquement l’aperçu des grandes images</translation>
    </message>
    <message>
        <source>Awaiting Approval</source>
        <translation>En attente d’approbation</translation>
    </message>
    <message>
        <source>Back to Quillarbor</source>
        <translation>Retour à Quillarbor</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <source>Background Corners</source>
        <translation>Coins de l’arrière-plan</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Retour arrière</translation>
    </message>
    <message>
        <source>Balance Spacing</source>
        <translation>Équilibrer les marges</translation>
    </message>
    <message>
        <source>Balancing content…</source>
        <translation>Équilibrage du contenu…</translation>
    </message>
    <message>
        <source>Base Color</source>
        <translation>Couleur de base</translation>
    </message>
    <message>
        <source>Berry</source>
        <translation>Baies</translation>
    </message>
    <message>
        <source>Bit-exact representation</source>
        <translation>Représentation identique au bit près</translation>
    </message>
    <message>
        <source>Blueprint</source>
        <translation>Cyanotype</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>Blur Strength</source>
        <translation>Intensité du flou</translation>
    </message>
    <message>
        <source>Blush</source>
        <translation>Rose poudré</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Bordure</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation>En bas à gauche</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation>En bas à droite</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Bring Forward</source>
        <translation>Avancer</translation>
    </message>
    <message>
        <source>Bucket</source>
        <translation>Bucket</translation>
    </message>
    <message>
        <source>By default, screenshots show a preview, save to history and copy to the clipboard.</source>
        <translation>Par défaut, les captures d’écran affichent un aperçu, sont enregistrées dans l’historique et copiées dans le presse-papiers.</translation>
    </message>
    <message>
        <source>Calculating…</source>
        <translation>Calcul…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cancel Upload</source>
        <translation>Annuler la mise en ligne</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Canevas</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Capture Active Window</source>
        <translation>Capturer la fenêtre active</translation>
    </message>
    <message>
        <source>Capture All Displays</source>
        <translation>Capturer tous les écrans</translation>
    </message>
    <message>
        <source>Capture Area…</source>
        <translation>Capturer une zone…</translation>
    </message>
    <message>
        <source>Capture Delay</source>
        <translation>Délai de capture</translation>
    </message>
    <message>
        <source>Capture Previous Area</source>
        <translation>Capturer la zone précédente</translation>
    </message>
    <message>
        <source>Capture Screen…</source>
        <translation>Capturer l’écran…</translation>
    </message>
    <message>
        <source>Capture Window…</source>
        <translation>Capturer une fenêtre…</translation>
    </message>
    <message>
        <source>Capture and edit images from any application.</source>
        <translation>Capturez et modifiez des images depuis n’importe quelle application.</translation>
    </message>
    <message numerus="yes">
        <source>Capture in %lld…</source>
        <translation>
            <numerusform>Capture dans %lld…</numerusform>
            <numerusform>Capture dans %lld…</numerusform>
        </translation>
    </message>
    <message>
        <source>Capture was interrupted. Please try again.</source>
        <translation>La capture a été interrompue. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Captured. Continue scrolling or finish.</source>
        <translation>Capturé. Continuez à faire défiler ou terminez.</translation>
    </message>
    <message>
        <source>Card Context Menu</source>
        <translation>Menu contextuel de la carte</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Changes apply immediately throughout Quillarbor.</source>
        <translation>Les modifications s’appliquent immédiatement dans tout Quillarbor.</translation>
    </message>
    <message>
        <source>Changes apply to the selected annotations.</source>
        <translation>Les modifications s’appliquent aux annotations sélectionnées.</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>Anthracite</translation>
    </message>
    <message>
        <source>Check daily and let you choose when to install a new version.</source>
        <translation>Vérifier chaque jour et vous laisser choisir quand installer une nouvelle version.</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Check the app, MCP service, and the client&apos;s actual connection.</source>
        <translation>Vérifier l’application, le service MCP et la connexion effective du client.</translation>
    </message>
    <message>
        <source>Check the endpoint, bucket, region and public image URL. HTTPS is required.</source>
        <translation>Vérifiez le point de terminaison, le bucket, la région et l’URL publique des images. HTTPS est requis.</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Recherche de mises à jour…</translation>
    </message>
    <message>
        <source>Checking image link…</source>
        <translation>Vérification du lien de l’image…</translation>
    </message>
    <message>
        <source>Choose Workspace</source>
        <translation>Choisir l’espace de travail</translation>
    </message>
    <message>
        <source>Choose an application installed on this computer.</source>
        <translation>Choisissez une application installée sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Choose the agent workspace</source>
        <translation>Choisir l’espace de travail de l’agent</translation>
    </message>
    <message>
        <source>Choose the frame and fill around the image.</source>
        <translation>Choisissez le cadre et le remplissage autour de l’image.</translation>
    </message>
    <message>
        <source>Choose your client, not your model.</source>
        <translation>Choisissez votre client, pas votre modèle.</translation>
    </message>
    <message>
        <source>Citrus</source>
        <translation>Agrumes</translation>
    </message>
    <message>
        <source>Classic Arrow</source>
        <translation>Flèche classique</translation>
    </message>
    <message>
        <source>Clay</source>
        <translation>Argile</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Clear Local Upload History?</source>
        <translation>Effacer l’historique local des mises en ligne ?</translation>
    </message>
    <message>
        <source>Clear Local Upload History…</source>
        <translation>Effacer l’historique local des mises en ligne…</translation>
    </message>
    <message>
        <source>Clear Non-Favorites</source>
        <translation>Effacer les non-favoris</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Désélectionner</translation>
    </message>
    <message>
        <source>Clear non-favorites</source>
        <translation>Effacer les non-favoris</translation>
    </message>
    <message>
        <source>Clearing local history does not delete images from the host. Manage remote images on the host&apos;s website.</source>
        <translation>Effacer l’historique local ne supprime pas les images chez l’hébergeur. Gérez les images distantes sur le site web de l’hébergeur.</translation>
    </message>
    <message>
        <source>Click Start to capture automatically.</source>
        <translation>Cliquez sur Démarrer pour capturer automatiquement.</translation>
    </message>
    <message>
        <source>Click a preview, then press Space to view it larger. Drag to other apps or swipe toward the screen edge to dismiss.</source>
        <translation>Cliquez sur un aperçu, puis appuyez sur Espace pour l’agrandir. Faites-le glisser vers d’autres applications ou balayez-le vers le bord de l’écran pour le fermer.</translation>
    </message>
    <message>
        <source>Click a text block or drag over text · Esc cancels</source>
        <translation>Cliquez sur un bloc de texte ou faites glisser sur le texte · Esc pour annuler</translation>
    </message>
    <message>
        <source>Click to add text</source>
        <translation>Cliquez pour ajouter du texte</translation>
    </message>
    <message>
        <source>Click to recognize this text</source>
        <translation>Cliquez pour reconnaître ce texte</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Client credential is invalid.</source>
        <translation>Les identifiants du client ne sont pas valides.</translation>
    </message>
    <message>
        <source>Client credential is malformed.</source>
        <translation>Les identifiants du client sont mal formés.</translation>
    </message>
    <message>
        <source>Client identity does not match the managed registration.</source>
        <translation>L’identité du client ne correspond pas à l’enregistrement géré.</translation>
    </message>
    <message>
        <source>Clipboard History Is Empty</source>
        <translation>L’historique du presse-papiers est vide</translation>
    </message>
    <message>
        <source>Clipboard active</source>
        <translation>Presse-papiers actif</translation>
    </message>
    <message>
        <source>Clipboard paused</source>
        <translation>Presse-papiers en pause</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close All Previews</source>
        <translation>Fermer tous les aperçus</translation>
    </message>
    <message>
        <source>Close Pinned Images</source>
        <translation>Fermer les images épinglées</translation>
    </message>
    <message>
        <source>Close background</source>
        <translation>Fermer l’arrière-plan</translation>
    </message>
    <message>
        <source>Close pinned image</source>
        <translation>Fermer l’image épinglée</translation>
    </message>
    <message>
        <source>Close preview</source>
        <translation>Fermer l’aperçu</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Nuage</translation>
    </message>
    <message>
        <source>Cloud Glow</source>
        <translation>Halo nuageux</translation>
    </message>
    <message>
        <source>Collapse Recent Screenshots</source>
        <translation>Replier les captures récentes</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation>Replié</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>Collections</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Combine Ctrl, Alt, or Super with another key, or use a function key such as F3.</source>
        <translation>Combinez Ctrl, Alt ou Super avec une autre touche, ou utilisez une touche de fonction comme F3.</translation>
    </message>
    <message>
        <source>Combine Images…</source>
        <translation>Combiner des images…</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Commandes :</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Courants</translation>
    </message>
    <message>
        <source>Confetti</source>
        <translation>Confettis</translation>
    </message>
    <message>
        <source>Configuration copied</source>
        <translation>Configuration copiée</translation>
    </message>
    <message>
        <source>Configuration copied. Add it to your MCP client to complete setup.</source>
        <translation>Configuration copiée. Ajoutez-la à votre client MCP pour terminer la configuration.</translation>
    </message>
    <message>
        <source>Configured</source>
        <translation>Configuré</translation>
    </message>
    <message>
        <source>Connect your first local agent with a preset or standard MCP.</source>
        <translation>Connectez votre premier agent local avec un préréglage ou le MCP standard.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Connected. Original references are ready, and permission changes apply on the next tool call.</source>
        <translation>Connecté. Les références d’origine sont prêtes, et les changements d’autorisations s’appliquent au prochain appel d’outil.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Connexion…</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Connection Method</source>
        <translation>Méthode de connexion</translation>
    </message>
    <message>
        <source>Connection name</source>
        <translation>Nom de la connexion</translation>
    </message>
    <message>
        <source>Connection updated. Reload the Quillarbor MCP server in your client if needed.</source>
        <translation>Connexion mise à jour. Rechargez le serveur MCP Quillarbor dans votre client si nécessaire.</translation>
    </message>
    <message>
        <source>Connects, checks and removes the Quillarbor integration of an agent client.</source>
        <translation>Connecte, vérifie et supprime l’intégration Quillarbor d’un client d’agent.</translation>
    </message>
    <message>
        <source>Converted</source>
        <translation>Converti</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copié</translation>
    </message>
    <message numerus="yes">
        <source>Copied %lld items</source>
        <translation>
            <numerusform>%lld élément copié</numerusform>
            <numerusform>%lld éléments copiés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copied %lld items as plain text</source>
        <translation>
            <numerusform>%lld élément copié en texte brut</numerusform>
            <numerusform>%lld éléments copiés en texte brut</numerusform>
        </translation>
    </message>
    <message>
        <source>Copied as plain text</source>
        <translation>Copié en texte brut</translation>
    </message>
    <message>
        <source>Copied to workspace</source>
        <translation>Copié dans l’espace de travail</translation>
    </message>
    <message>
        <source>Copied. Allow Accessibility, then use Ctrl+V.</source>
        <translation>Copié. Accordez l’autorisation d’accessibilité, puis utilisez Ctrl+V.</translation>
    </message>
    <message>
        <source>Copied. Focus the destination and press Ctrl+V to paste.</source>
        <translation>Copié. Activez la destination et appuyez sur Ctrl+V pour coller.</translation>
    </message>
    <message>
        <source>Copied. Press Ctrl+V to paste.</source>
        <translation>Copié. Appuyez sur Ctrl+V pour coller.</translation>
    </message>
    <message>
        <source>Copies are not being recorded</source>
        <translation>Les copies ne sont pas enregistrées</translation>
    </message>
    <message>
        <source>Copies from applications added here are ignored.</source>
        <translation>Les copies provenant des applications ajoutées ici sont ignorées.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy Automatically</source>
        <translation>Copier automatiquement</translation>
    </message>
    <message>
        <source>Copy Configuration</source>
        <translation>Copier la configuration</translation>
    </message>
    <message>
        <source>Copy Current Image Reference</source>
        <translation>Copier la référence de l’image actuelle</translation>
    </message>
    <message>
        <source>Copy Feedback</source>
        <translation>Retour de copie</translation>
    </message>
    <message>
        <source>Copy Image</source>
        <translation>Copier l’image</translation>
    </message>
    <message>
        <source>Copy Image File</source>
        <translation>Copier le fichier image</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>Copier le lien</translation>
    </message>
    <message>
        <source>Copy Original</source>
        <translation>Copier l’original</translation>
    </message>
    <message>
        <source>Copy Original Image Reference</source>
        <translation>Copier la référence de l’image d’origine</translation>
    </message>
    <message>
        <source>Copy Original Path</source>
        <translation>Copier le chemin d’origine</translation>
    </message>
    <message>
        <source>Copy Selected</source>
        <translation>Copier la sélection</translation>
    </message>
    <message>
        <source>Copy Setup Prompt</source>
        <translation>Copier le prompt de configuration</translation>
    </message>
    <message>
        <source>Copy Text</source>
        <translation>Copier le texte</translation>
    </message>
    <message>
        <source>Copy Translation</source>
        <translation>Copier la traduction</translation>
    </message>
    <message>
        <source>Copy Translation Automatically</source>
        <translation>Copier la traduction automatiquement</translation>
    </message>
    <message>
        <source>Copy Without Pasting</source>
        <translation>Copier sans coller</translation>
    </message>
    <message>
        <source>Copy a setup prompt for a supported installer. Existing configuration is preserved and Quillarbor asks for local approval before connecting.</source>
        <translation>Copiez un prompt de configuration pour un installateur pris en charge. La configuration existante est conservée et Quillarbor demande une approbation locale avant de se connecter.</translation>
    </message>
    <message>
        <source>Copy as Plain Text</source>
        <translation>Copier en texte brut</translation>
    </message>
    <message>
        <source>Copy matched images into the current workspace</source>
        <translation>Copier les images correspondantes dans l’espace de travail actuel</translation>
    </message>
    <message>
        <source>Copy selected items</source>
        <translation>Copier les éléments sélectionnés</translation>
    </message>
    <message>
        <source>Copy selected items without pasting them.</source>
        <translation>Copier les éléments sélectionnés sans les coller.</translation>
    </message>
    <message>
        <source>Copy something in another app and it will appear here.</source>
        <translation>Copiez quelque chose dans une autre application et cela apparaîtra ici.</translation>
    </message>
    <message>
        <source>Copy to Workspace</source>
        <translation>Copier dans l’espace de travail</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>Coins</translation>
    </message>
    <message>
        <source>Could not copy recognized text. Try again.</source>
        <translation>Impossible de copier le texte reconnu. Réessayez.</translation>
    </message>
    <message>
        <source>Could not create the backup %@</source>
        <translation>Impossible de créer la sauvegarde %@</translation>
    </message>
    <message>
        <source>Could not find the running program: %@</source>
        <translation>Impossible de trouver le programme en cours d’exécution : %@</translation>
    </message>
    <message>
        <source>Could not read %@</source>
        <translation>Impossible de lire %@</translation>
    </message>
    <message>
        <source>Could not read the prompt event.</source>
        <translation>Impossible de lire l’événement du prompt.</translation>
    </message>
    <message>
        <source>Could not remove %@</source>
        <translation>Impossible de supprimer %@</translation>
    </message>
    <message>
        <source>Could not remove %@: %@</source>
        <translation>Impossible de supprimer %@ : %@</translation>
    </message>
    <message>
        <source>Could not remove the Cursor rule</source>
        <translation>Impossible de supprimer la règle Cursor</translation>
    </message>
    <message>
        <source>Could not restore the permissions of %@</source>
        <translation>Impossible de rétablir les autorisations de %@</translation>
    </message>
    <message>
        <source>Could not restrict permissions for %@.</source>
        <translation>Impossible de restreindre les autorisations de %@.</translation>
    </message>
    <message>
        <source>Could not save the API key to the keyring.</source>
        <translation>Impossible d’enregistrer la clé d’API dans le trousseau de clés.</translation>
    </message>
    <message>
        <source>Could not secure %@</source>
        <translation>Impossible de protéger %@</translation>
    </message>
    <message>
        <source>Could not secure %@.</source>
        <translation>Impossible de protéger %@.</translation>
    </message>
    <message>
        <source>Could not secure the local credential file.</source>
        <translation>Impossible de protéger le fichier d’identifiants local.</translation>
    </message>
    <message>
        <source>Could not secure the managed Cursor rule.</source>
        <translation>Impossible de protéger la règle Cursor gérée.</translation>
    </message>
    <message>
        <source>Could not write the backup %@</source>
        <translation>Impossible d’écrire la sauvegarde %@</translation>
    </message>
    <message>
        <source>Counted toward limit</source>
        <translation>Compté dans la limite</translation>
    </message>
    <message>
        <source>Create &amp; Copy Configuration</source>
        <translation>Créer et copier la configuration</translation>
    </message>
    <message>
        <source>Create Independent Copy</source>
        <translation>Créer une copie indépendante</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Création</translation>
    </message>
    <message>
        <source>Creates a private local connection and copies a standard MCP configuration. Add it to any compatible local client. This does not modify the client&apos;s files.</source>
        <translation>Crée une connexion locale privée et copie une configuration MCP standard. Ajoutez-la à n’importe quel client local compatible. Les fichiers du client ne sont pas modifiés.</translation>
    </message>
    <message>
        <source>Credentials are stored in this computer&apos;s keyring.</source>
        <translation>Les identifiants sont stockés dans le trousseau de clés de cet ordinateur.</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Rogner</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Ctrl + Drag</source>
        <translation>Ctrl + glisser</translation>
    </message>
    <message>
        <source>Ctrl+scroll to zoom. Scroll to pan.</source>
        <translation>Ctrl + molette pour zoomer. Molette pour déplacer.</translation>
    </message>
    <message>
        <source>Curved Arrow</source>
        <translation>Flèche incurvée</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Custom Agent</source>
        <translation>Agent personnalisé</translation>
    </message>
    <message>
        <source>Custom…</source>
        <translation>Personnalisé…</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>Dark &amp; Neutral</source>
        <translation>Sombre et neutre</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Données</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Delete Immediately</source>
        <translation>Supprimer immédiatement</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>Supprimer définitivement</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Supprimer la sélection</translation>
    </message>
    <message>
        <source>Delete Selection</source>
        <translation>Supprimer la sélection</translation>
    </message>
    <message>
        <source>Deleted items remain recoverable until this period ends.</source>
        <translation>Les éléments supprimés restent récupérables jusqu’à la fin de cette période.</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>Refusé</translation>
    </message>
    <message>
        <source>Deny</source>
        <translation>Refuser</translation>
    </message>
    <message>
        <source>Designed for Linux</source>
        <translation>Conçu pour Linux</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>Disconnect this agent?</source>
        <translation>Déconnecter cet agent ?</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>Display the originating app icon and name beside each item.</source>
        <translation>Afficher l’icône et le nom de l’application d’origine à côté de chaque élément.</translation>
    </message>
    <message>
        <source>Dock to Screen Edge</source>
        <translation>Ancrer au bord de l’écran</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Doubao Input Method</source>
        <translation>Méthode de saisie Doubao</translation>
    </message>
    <message>
        <source>Double Arrow</source>
        <translation>Double flèche</translation>
    </message>
    <message>
        <source>Double Tap (Default)</source>
        <translation>Double tapotement (par défaut)</translation>
    </message>
    <message>
        <source>Double-click</source>
        <translation>Double-clic</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Download verified updates in advance and install them when you quit the app.</source>
        <translation>Télécharger à l’avance les mises à jour vérifiées et les installer lorsque vous quittez l’application.</translation>
    </message>
    <message>
        <source>Downloading Quillarbor %1…</source>
        <translation>Téléchargement de Quillarbor %1…</translation>
    </message>
    <message>
        <source>Drag Image</source>
        <translation>Faire glisser l’image</translation>
    </message>
    <message>
        <source>Drag along the screen edge to move it.</source>
        <translation>Faites-le glisser le long du bord de l’écran pour le déplacer.</translation>
    </message>
    <message>
        <source>Drag image to another app</source>
        <translation>Faire glisser l’image vers une autre application</translation>
    </message>
    <message>
        <source>Drag inward to use · Double-click to edit · Drag toward the edge to dismiss</source>
        <translation>Glisser vers l’intérieur pour utiliser · Double-clic pour modifier · Glisser vers le bord pour fermer</translation>
    </message>
    <message>
        <source>Drag over text to recognize · Esc cancels</source>
        <translation>Faites glisser sur le texte pour le reconnaître · Esc pour annuler</translation>
    </message>
    <message>
        <source>Drag the edited image to another app · Or Ctrl-drag on the canvas</source>
        <translation>Faites glisser l’image modifiée vers une autre application · Ou Ctrl + glisser sur le canevas</translation>
    </message>
    <message>
        <source>Drag to annotate. With Text selected, click to add text. Double-click an annotation or press Return to edit it.</source>
        <translation>Faites glisser pour annoter. Avec Texte sélectionné, cliquez pour ajouter du texte. Double-cliquez sur une annotation ou appuyez sur Entrée pour la modifier.</translation>
    </message>
    <message>
        <source>Draws a thin edge around shadowless window captures, so rounded corners stay visible when a chat app fills transparent areas.</source>
        <translation>Dessine un fin contour autour des captures de fenêtres sans ombre, pour que les coins arrondis restent visibles lorsqu’une application de discussion remplit les zones transparentes.</translation>
    </message>
    <message>
        <source>Dribbble</source>
        <translation>Dribbble</translation>
    </message>
    <message>
        <source>Dunes</source>
        <translation>Dunes</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Duplicate Selection</source>
        <translation>Dupliquer la sélection</translation>
    </message>
    <message>
        <source>Dusk</source>
        <translation>Crépuscule</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Edit Annotation</source>
        <translation>Modifier l’annotation</translation>
    </message>
    <message>
        <source>Edit Image…</source>
        <translation>Modifier l’image…</translation>
    </message>
    <message>
        <source>Edit Recent Image…</source>
        <translation>Modifier l’image récente…</translation>
    </message>
    <message>
        <source>Edit images from any screenshot app, files, or clipboard history. Originals remain available; copying and exporting use the current edited image.</source>
        <translation>Modifiez des images provenant de n’importe quelle application de capture d’écran, de fichiers ou de l’historique du presse-papiers. Les originaux restent disponibles ; la copie et l’exportation utilisent l’image modifiée actuelle.</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Modification</translation>
    </message>
    <message>
        <source>Effect Strength</source>
        <translation>Intensité de l’effet</translation>
    </message>
    <message>
        <source>Electric</source>
        <translation>Électrique</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>Empty Recently Deleted</source>
        <translation>Vider les suppressions récentes</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>End Color</source>
        <translation>Couleur de fin</translation>
    </message>
    <message>
        <source>Endpoint</source>
        <translation>Point de terminaison</translation>
    </message>
    <message>
        <source>Endpoint Override (Optional)</source>
        <translation>Remplacer le point de terminaison (facultatif)</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Enter a connection name of 1–80 characters.</source>
        <translation>Saisissez un nom de connexion de 1 à 80 caractères.</translation>
    </message>
    <message>
        <source>Enter a valid API key or access key and secret.</source>
        <translation>Saisissez une clé d’API valide, ou une clé d’accès et son secret.</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Estimated Size</source>
        <translation>Taille estimée</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Exclure</translation>
    </message>
    <message>
        <source>Exclude an Application</source>
        <translation>Exclure une application</translation>
    </message>
    <message>
        <source>Exclude common password managers</source>
        <translation>Exclure les gestionnaires de mots de passe courants</translation>
    </message>
    <message>
        <source>Excluded Applications</source>
        <translation>Applications exclues</translation>
    </message>
    <message>
        <source>Expand Recent Screenshots</source>
        <translation>Déplier les captures récentes</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>Déplié</translation>
    </message>
    <message>
        <source>Expected %@, %@, %@, %@, or %@.</source>
        <translation>%@, %@, %@, %@ ou %@ attendu.</translation>
    </message>
    <message>
        <source>Export Image</source>
        <translation>Exporter l’image</translation>
    </message>
    <message>
        <source>Export Presets</source>
        <translation>Exporter les préréglages</translation>
    </message>
    <message>
        <source>Export Presets…</source>
        <translation>Exporter les préréglages…</translation>
    </message>
    <message>
        <source>Export cancelled</source>
        <translation>Exportation annulée</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exporter…</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favori</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>Favorites are kept until you delete them.</source>
        <translation>Les favoris sont conservés jusqu’à ce que vous les supprimiez.</translation>
    </message>
    <message>
        <source>Favorites do not count toward this limit.</source>
        <translation>Les favoris ne comptent pas dans cette limite.</translation>
    </message>
    <message>
        <source>Favorites storage</source>
        <translation>Stockage des favoris</translation>
    </message>
    <message>
        <source>Fern</source>
        <translation>Fougère</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Filled</source>
        <translation>Rempli</translation>
    </message>
    <message>
        <source>Filter by source application</source>
        <translation>Filtrer par application source</translation>
    </message>
    <message>
        <source>Find Sensitive Text</source>
        <translation>Rechercher le texte sensible</translation>
    </message>
    <message>
        <source>Finding sensitive text…</source>
        <translation>Recherche de texte sensible…</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Ajuster</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>Ajuster l’image</translation>
    </message>
    <message>
        <source>Fit more clipboard items in the library.</source>
        <translation>Afficher plus d’éléments du presse-papiers dans la bibliothèque.</translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation>Ajuster à la fenêtre</translation>
    </message>
    <message>
        <source>Fixed Pixel Size</source>
        <translation>Taille fixe en pixels</translation>
    </message>
    <message>
        <source>Flip Horizontally</source>
        <translation>Retourner horizontalement</translation>
    </message>
    <message>
        <source>Flip Vertically</source>
        <translation>Retourner verticalement</translation>
    </message>
    <message>
        <source>Follow Text Lines</source>
        <translation>Suivre les lignes de texte</translation>
    </message>
    <message>
        <source>For example, My Research Agent</source>
        <translation>Par exemple, Mon agent de recherche</translation>
    </message>
    <message>
        <source>Forest</source>
        <translation>Forêt</translation>
    </message>
    <message>
        <source>Forever</source>
        <translation>Indéfiniment</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Formatted previews are off: the web engine cannot start its sandbox here.</source>
        <translation>Les aperçus mis en forme sont désactivés : le moteur web ne peut pas démarrer son bac à sable ici.</translation>
    </message>
    <message>
        <source>Formatted previews are off: the web engine failed to start.</source>
        <translation>Les aperçus mis en forme sont désactivés : le moteur web n’a pas pu démarrer.</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Cadre</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Libre</translation>
    </message>
    <message>
        <source>Freeze Screen During Selection</source>
        <translation>Figer l’écran pendant la sélection</translation>
    </message>
    <message>
        <source>From Screenshot</source>
        <translation>Depuis une capture d’écran</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Glacier</source>
        <translation>Glacier</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Verre</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Globaux</translation>
    </message>
    <message>
        <source>Glow</source>
        <translation>Halo</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Dégradé</translation>
    </message>
    <message>
        <source>Grant Access</source>
        <translation>Accorder l’accès</translation>
    </message>
    <message>
        <source>Graph Paper</source>
        <translation>Papier millimétré</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grille</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grouper</translation>
    </message>
    <message>
        <source>Half Size</source>
        <translation>Demi-taille</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Hidden previews remain in Recent Screenshots. The last 10 seconds show a countdown; interacting restarts the timer.</source>
        <translation>Les aperçus masqués restent dans Captures récentes. Les 10 dernières secondes affichent un compte à rebours ; toute interaction relance le minuteur.</translation>
    </message>
    <message>
        <source>Hide Desktop Icons in Captures</source>
        <translation>Masquer les icônes du bureau dans les captures</translation>
    </message>
    <message>
        <source>Hide Inspector</source>
        <translation>Masquer l’inspecteur</translation>
    </message>
    <message>
        <source>Hide Original</source>
        <translation>Masquer l’original</translation>
    </message>
    <message>
        <source>Hide Quillarbor Windows in Screenshots</source>
        <translation>Masquer les fenêtres de Quillarbor dans les captures d’écran</translation>
    </message>
    <message>
        <source>Hide Until Needed</source>
        <translation>Masquer jusqu’au besoin</translation>
    </message>
    <message>
        <source>Highlighter</source>
        <translation>Surligneur</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>History &amp; Storage</source>
        <translation>Historique et stockage</translation>
    </message>
    <message>
        <source>History database</source>
        <translation>Base de données de l’historique</translation>
    </message>
    <message>
        <source>History tools can read saved clipboard text and file paths. You can turn this access off at any time.</source>
        <translation>Les outils d’historique peuvent lire le texte et les chemins de fichiers enregistrés du presse-papiers. Vous pouvez désactiver cet accès à tout moment.</translation>
    </message>
    <message>
        <source>Hold Shift while capturing to skip.</source>
        <translation>Maintenez la touche Shift enfoncée pendant la capture pour ignorer cette étape.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Horizontal Position</source>
        <translation>Position horizontale</translation>
    </message>
    <message>
        <source>Hug</source>
        <translation>Serrée</translation>
    </message>
    <message>
        <source>Ice</source>
        <translation>Glace</translation>
    </message>
    <message>
        <source>Ignore clipboard changes until you unlock this computer.</source>
        <translation>Ignorer les modifications du presse-papiers jusqu’au déverrouillage de cet ordinateur.</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message numerus="yes">
        <source>Image %lld x %lld</source>
        <translation>
            <numerusform>Image %lld × %lld</numerusform>
            <numerusform>Image %lld × %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>Image Corners</source>
        <translation>Coins de l’image</translation>
    </message>
    <message>
        <source>Image Editing</source>
        <translation>Modification d’images</translation>
    </message>
    <message>
        <source>Image Host</source>
        <translation>Hébergeur d’images</translation>
    </message>
    <message>
        <source>Image Hosting</source>
        <translation>Hébergement d’images</translation>
    </message>
    <message>
        <source>Image Hosting Settings…</source>
        <translation>Paramètres d’hébergement d’images…</translation>
    </message>
    <message>
        <source>Image Hosts</source>
        <translation>Hébergeurs d’images</translation>
    </message>
    <message>
        <source>Image Preview</source>
        <translation>Aperçu de l’image</translation>
    </message>
    <message>
        <source>Image Size</source>
        <translation>Taille de l’image</translation>
    </message>
    <message>
        <source>Image canvas</source>
        <translation>Canevas de l’image</translation>
    </message>
    <message>
        <source>Image could not be loaded</source>
        <translation>Impossible de charger l’image</translation>
    </message>
    <message>
        <source>Image editing</source>
        <translation>Modification d’image</translation>
    </message>
    <message>
        <source>Image file copied</source>
        <translation>Fichier image copié</translation>
    </message>
    <message>
        <source>Image hosting credentials could not be accessed in the keyring.</source>
        <translation>Impossible d’accéder aux identifiants d’hébergement d’images dans le trousseau de clés.</translation>
    </message>
    <message>
        <source>Image not shown: its address is not secure (http)</source>
        <translation>Image non affichée : son adresse n’est pas sécurisée (http)</translation>
    </message>
    <message>
        <source>Image paste was interrupted. Please try again.</source>
        <translation>Le collage de l’image a été interrompu. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Images and screenshot projects</source>
        <translation>Images et projets de capture d’écran</translation>
    </message>
    <message>
        <source>Import Presets</source>
        <translation>Importer des préréglages</translation>
    </message>
    <message>
        <source>Import Presets…</source>
        <translation>Importer des préréglages…</translation>
    </message>
    <message>
        <source>Improve image matching in compatible Agent apps</source>
        <translation>Améliorer la correspondance des images dans les applications d’agents compatibles</translation>
    </message>
    <message>
        <source>In a Wayland session, paste, capture and global shortcuts reach X11 applications only.</source>
        <translation>Dans une session Wayland, le collage, la capture et les raccourcis globaux n’atteignent que les applications X11.</translation>
    </message>
    <message>
        <source>In the Quick Panel, right-click an image and choose Copy Original Image Reference. Paste it into this agent to read the original without enabling full history.</source>
        <translation>Dans le panneau rapide, faites un clic droit sur une image et choisissez Copier la référence de l’image d’origine. Collez-la dans cet agent pour qu’il lise l’original sans activer l’historique complet.</translation>
    </message>
    <message>
        <source>Include Cursor</source>
        <translation>Inclure le pointeur</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>Encre</translation>
    </message>
    <message>
        <source>Inset</source>
        <translation>Retrait</translation>
    </message>
    <message>
        <source>Inset Color</source>
        <translation>Couleur du retrait</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>Inspecteur</translation>
    </message>
    <message>
        <source>Instagram Portrait</source>
        <translation>Portrait Instagram</translation>
    </message>
    <message>
        <source>Instagram Square</source>
        <translation>Carré Instagram</translation>
    </message>
    <message>
        <source>Instagram Story</source>
        <translation>Story Instagram</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Installer la mise à jour</translation>
    </message>
    <message>
        <source>Install and Relaunch</source>
        <translation>Installer et relancer</translation>
    </message>
    <message>
        <source>Install on Quit</source>
        <translation>Installer en quittant</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Invalid agent identifier.</source>
        <translation>Identifiant d’agent non valide.</translation>
    </message>
    <message>
        <source>Invalid arguments: %@</source>
        <translation>Arguments non valides : %@</translation>
    </message>
    <message>
        <source>Invalid pairing request: %@</source>
        <translation>Demande d’appairage non valide : %@</translation>
    </message>
    <message>
        <source>Items stored</source>
        <translation>Éléments stockés</translation>
    </message>
    <message>
        <source>JPEG doesn’t keep transparency. Transparent areas become white.</source>
        <translation>Le JPEG ne conserve pas la transparence. Les zones transparentes deviennent blanches.</translation>
    </message>
    <message>
        <source>Keep Original Format</source>
        <translation>Conserver le format d’origine</translation>
    </message>
    <message>
        <source>Keep clipboard history available as soon as you sign in.</source>
        <translation>Garder l’historique du presse-papiers disponible dès l’ouverture de session.</translation>
    </message>
    <message>
        <source>Keep in Corner</source>
        <translation>Garder dans le coin</translation>
    </message>
    <message>
        <source>Keep non-favorites</source>
        <translation>Conserver les non-favoris</translation>
    </message>
    <message>
        <source>Keep scrolling in the same direction.</source>
        <translation>Continuez à faire défiler dans la même direction.</translation>
    </message>
    <message>
        <source>Keep the destination app visible behind the temporary panel.</source>
        <translation>Garder l’application de destination visible derrière le panneau temporaire.</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Language &amp; Region</source>
        <translation>Langue et région</translation>
    </message>
    <message>
        <source>Last checked</source>
        <translation>Dernière vérification</translation>
    </message>
    <message>
        <source>Last section removed. Continue from the previous position.</source>
        <translation>Dernière section supprimée. Reprenez à partir de la position précédente.</translation>
    </message>
    <message>
        <source>Launch at Login Could Not Be Changed</source>
        <translation>Impossible de modifier le lancement à la connexion</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Ouvrir à la connexion</translation>
    </message>
    <message>
        <source>Launch at login is not available.</source>
        <translation>Le lancement à la connexion n’est pas disponible.</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>Lavande</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothèque</translation>
    </message>
    <message>
        <source>Library Appearance</source>
        <translation>Apparence de la bibliothèque</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>Light Color</source>
        <translation>Couleur de la lumière</translation>
    </message>
    <message>
        <source>Limited Access</source>
        <translation>Accès limité</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linéaire</translation>
    </message>
    <message>
        <source>Linen</source>
        <translation>Lin</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Link Format</source>
        <translation>Format du lien</translation>
    </message>
    <message>
        <source>Link copied</source>
        <translation>Lien copié</translation>
    </message>
    <message>
        <source>LinkedIn</source>
        <translation>LinkedIn</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Liens</translation>
    </message>
    <message>
        <source>Load image</source>
        <translation>Charger l’image</translation>
    </message>
    <message>
        <source>Loading History…</source>
        <translation>Chargement de l’historique…</translation>
    </message>
    <message>
        <source>Loading image...</source>
        <translation>Chargement de l’image…</translation>
    </message>
    <message>
        <source>Local Configuration</source>
        <translation>Configuration locale</translation>
    </message>
    <message>
        <source>Local service checks passed. Open Quillarbor to resolve original images.</source>
        <translation>Les vérifications du service local ont réussi. Ouvrez Quillarbor pour résoudre les images d’origine.</translation>
    </message>
    <message>
        <source>Local service is ready. Reload Quillarbor in your client&apos;s MCP settings if its tools are missing.</source>
        <translation>Le service local est prêt. Rechargez Quillarbor dans les paramètres MCP de votre client si ses outils manquent.</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Emplacement</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Emplacements</translation>
    </message>
    <message>
        <source>Lock Annotation</source>
        <translation>Verrouiller l’annotation</translation>
    </message>
    <message>
        <source>Lock Aspect Ratio</source>
        <translation>Verrouiller les proportions</translation>
    </message>
    <message>
        <source>Lock position</source>
        <translation>Verrouiller la position</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Verrouillée</translation>
    </message>
    <message>
        <source>Login Items Permission</source>
        <translation>Autorisation des éléments de connexion</translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation>Sans perte</translation>
    </message>
    <message>
        <source>MCP: exported, not yet loaded by a client</source>
        <translation>MCP : exporté, pas encore chargé par un client</translation>
    </message>
    <message>
        <source>MCP: registered</source>
        <translation>MCP : enregistré</translation>
    </message>
    <message>
        <source>MCP: unavailable</source>
        <translation>MCP : indisponible</translation>
    </message>
    <message>
        <source>Mac App Store</source>
        <translation>Mac App Store</translation>
    </message>
    <message>
        <source>Made for the Keyboard</source>
        <translation>Conçu pour le clavier</translation>
    </message>
    <message>
        <source>Make Default</source>
        <translation>Définir par défaut</translation>
    </message>
    <message>
        <source>Manage History</source>
        <translation>Gérer l’historique</translation>
    </message>
    <message>
        <source>Manage History...</source>
        <translation>Gérer l’historique…</translation>
    </message>
    <message>
        <source>Manage Presets</source>
        <translation>Gérer les préréglages</translation>
    </message>
    <message>
        <source>Maximum items</source>
        <translation>Nombre maximal d’éléments</translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation>Maillage</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Milieu</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>Minuit</translation>
    </message>
    <message>
        <source>Midnight Dots</source>
        <translation>Pois de minuit</translation>
    </message>
    <message>
        <source>Mint Dots</source>
        <translation>Pois menthe</translation>
    </message>
    <message>
        <source>Mist</source>
        <translation>Brume</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Moonstone</source>
        <translation>Pierre de lune</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>More Actions</source>
        <translation>Plus d’actions</translation>
    </message>
    <message>
        <source>Move Selection</source>
        <translation>Déplacer la sélection</translation>
    </message>
    <message>
        <source>Move by 10 Pixels</source>
        <translation>Déplacer de 10 pixels</translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted.</source>
        <translation>Déplacer tous les éléments non favoris vers les suppressions récentes.</translation>
    </message>
    <message>
        <source>Move every non-favorite item to Recently Deleted?</source>
        <translation>Déplacer tous les éléments non favoris vers les suppressions récentes ?</translation>
    </message>
    <message>
        <source>Move selected items to Recently Deleted.</source>
        <translation>Déplacer les éléments sélectionnés vers les suppressions récentes.</translation>
    </message>
    <message>
        <source>Move to choose · Tab switches windows · Click to capture · Esc cancels</source>
        <translation>Déplacez pour choisir · Tab change de fenêtre · Cliquez pour capturer · Esc pour annuler</translation>
    </message>
    <message>
        <source>Multiple Selection</source>
        <translation>Sélection multiple</translation>
    </message>
    <message>
        <source>My Preset</source>
        <translation>Mon préréglage</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Neutrals</source>
        <translation>Neutres</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Jamais</translation>
    </message>
    <message>
        <source>Night Grid</source>
        <translation>Grille nocturne</translation>
    </message>
    <message>
        <source>No Custom Exclusions</source>
        <translation>Aucune exclusion personnalisée</translation>
    </message>
    <message>
        <source>No Recent Copies</source>
        <translation>Aucune copie récente</translation>
    </message>
    <message>
        <source>No Results</source>
        <translation>Aucun résultat</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>Aucune sélection</translation>
    </message>
    <message>
        <source>No full-quality image file is available.</source>
        <translation>Aucun fichier image en pleine qualité n’est disponible.</translation>
    </message>
    <message>
        <source>No local file is available.</source>
        <translation>Aucun fichier local n’est disponible.</translation>
    </message>
    <message>
        <source>No local source file is available.</source>
        <translation>Aucun fichier source local n’est disponible.</translation>
    </message>
    <message>
        <source>No new section could be added. Review the image, then continue or finish.</source>
        <translation>Impossible d’ajouter une nouvelle section. Vérifiez l’image, puis continuez ou terminez.</translation>
    </message>
    <message>
        <source>No results for “%@”</source>
        <translation>Aucun résultat pour « %@ »</translation>
    </message>
    <message>
        <source>No screen locker answers on the session bus, so locking cannot pause capture here.</source>
        <translation>Aucun verrouilleur d’écran ne répond sur le bus de session : le verrouillage ne peut donc pas suspendre l’enregistrement ici.</translation>
    </message>
    <message>
        <source>No space left on the disk that holds the history.</source>
        <translation>Il n’y a plus d’espace libre sur le disque qui contient l’historique.</translation>
    </message>
    <message>
        <source>No text found in this region</source>
        <translation>Aucun texte trouvé dans cette zone</translation>
    </message>
    <message>
        <source>No uploads yet</source>
        <translation>Aucune mise en ligne pour l’instant</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Bruit</translation>
    </message>
    <message>
        <source>Non-favorite storage limit</source>
        <translation>Limite de stockage des non-favoris</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Northern Lights</source>
        <translation>Aurores boréales</translation>
    </message>
    <message>
        <source>Not Authorized</source>
        <translation>Non autorisé</translation>
    </message>
    <message>
        <source>Not available in this version.</source>
        <translation>Non disponible dans cette version.</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Non sélectionné</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numéro</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ocean</source>
        <translation>Océan</translation>
    </message>
    <message>
        <source>Ocean Glow</source>
        <translation>Halo océan</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Older non-favorite items are moved to Recently Deleted automatically.</source>
        <translation>Les éléments non favoris plus anciens sont déplacés automatiquement vers les suppressions récentes.</translation>
    </message>
    <message>
        <source>Older non-favorite items move to Recently Deleted when this limit is reached. 1 MiB = 1,048,576 bytes.</source>
        <translation>Les éléments non favoris plus anciens sont déplacés vers les suppressions récentes lorsque cette limite est atteinte. 1 Mio = 1 048 576 octets.</translation>
    </message>
    <message>
        <source>Ollama (On This Computer)</source>
        <translation>Ollama (sur cet ordinateur)</translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose another translation service in Settings.</source>
        <translation>La traduction sur l’appareil n’est pas disponible sur cet ordinateur. Choisissez un autre service de traduction dans les paramètres.</translation>
    </message>
    <message>
        <source>On-device translation is not available on this computer. Choose the OpenAI-compatible API, for example the Ollama preset on this computer.</source>
        <translation>La traduction sur l’appareil n’est pas disponible sur cet ordinateur. Choisissez l’API compatible OpenAI, par exemple le préréglage Ollama sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Only %@ permission is accepted by default.</source>
        <translation>Par défaut, seule l’autorisation %@ est acceptée.</translation>
    </message>
    <message>
        <source>Only images matched to the current submission and copies into its workspace are allowed. Full clipboard history is not shared.</source>
        <translation>Seules les images correspondant à l’envoi actuel et les copies dans son espace de travail sont autorisées. L’historique complet du presse-papiers n’est pas partagé.</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Opacity needs a compositing window manager: without one, windows behind the pin cannot show through.</source>
        <translation>L’opacité nécessite un gestionnaire de fenêtres composite : sans lui, les fenêtres derrière l’image épinglée ne peuvent pas transparaître.</translation>
    </message>
    <message>
        <source>Open Arrow</source>
        <translation>Flèche ouverte</translation>
    </message>
    <message>
        <source>Open Each Image in a New Window</source>
        <translation>Ouvrir chaque image dans une nouvelle fenêtre</translation>
    </message>
    <message>
        <source>Open Graph</source>
        <translation>Open Graph</translation>
    </message>
    <message>
        <source>Open Image or Project…</source>
        <translation>Ouvrir une image ou un projet…</translation>
    </message>
    <message>
        <source>Open Quick Panel</source>
        <translation>Ouvrir le panneau rapide</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Ouvrir les paramètres</translation>
    </message>
    <message>
        <source>Open With…</source>
        <translation>Ouvrir avec…</translation>
    </message>
    <message>
        <source>Open in Browser</source>
        <translation>Ouvrir dans le navigateur</translation>
    </message>
    <message>
        <source>Open in Editor</source>
        <translation>Ouvrir dans l’éditeur</translation>
    </message>
    <message>
        <source>Open preview when a large image becomes selected in the Quick Panel.</source>
        <translation>Ouvrir l’aperçu lorsqu’une grande image est sélectionnée dans le panneau rapide.</translation>
    </message>
    <message>
        <source>Open the menu for additional item actions.</source>
        <translation>Ouvrir le menu des actions supplémentaires de l’élément.</translation>
    </message>
    <message>
        <source>OpenAI-Compatible API</source>
        <translation>API compatible OpenAI</translation>
    </message>
    <message>
        <source>Opening images…</source>
        <translation>Ouverture des images…</translation>
    </message>
    <message>
        <source>Opening image…</source>
        <translation>Ouverture de l’image…</translation>
    </message>
    <message>
        <source>Opening project…</source>
        <translation>Ouverture du projet…</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>Orchidée</translation>
    </message>
    <message>
        <source>Origin Link could not start: %@</source>
        <translation>Impossible de démarrer Origin Link : %@</translation>
    </message>
    <message>
        <source>Origin Link did not respond.</source>
        <translation>Origin Link n’a pas répondu.</translation>
    </message>
    <message>
        <source>Origin Link request failed.</source>
        <translation>La requête Origin Link a échoué.</translation>
    </message>
    <message>
        <source>Origin Link socket path is too long.</source>
        <translation>Le chemin du socket Origin Link est trop long.</translation>
    </message>
    <message numerus="yes">
        <source>Origin Link: %lld Agents Connected</source>
        <translation>
            <numerusform>Origin Link : %lld agent connecté</numerusform>
            <numerusform>Origin Link : %lld agents connectés</numerusform>
        </translation>
    </message>
    <message>
        <source>Origin Link: Not Connected</source>
        <translation>Origin Link : non connecté</translation>
    </message>
    <message>
        <source>Origin Link: available</source>
        <translation>Origin Link : disponible</translation>
    </message>
    <message>
        <source>Origin Link: unavailable</source>
        <translation>Origin Link : indisponible</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Original Size</source>
        <translation>Taille d’origine</translation>
    </message>
    <message>
        <source>Original copied</source>
        <translation>Original copié</translation>
    </message>
    <message>
        <source>Original image could not be loaded.</source>
        <translation>Impossible de charger l’image d’origine.</translation>
    </message>
    <message>
        <source>Original image references + MCP</source>
        <translation>Références aux images d’origine + MCP</translation>
    </message>
    <message>
        <source>Original image references copied</source>
        <translation>Références aux images d’origine copiées</translation>
    </message>
    <message>
        <source>Original image references work with local MCP clients without a submission hook. Ordinary image attachments require the client to preserve an exact identity; compressed previews may not match. Websites and remote agents need a separate local-file transport.</source>
        <translation>Les références aux images d’origine fonctionnent avec les clients MCP locaux sans hook d’envoi. Les images jointes ordinaires exigent que le client préserve une identité exacte ; les aperçus compressés risquent de ne pas correspondre. Les sites web et les agents distants nécessitent un transport de fichiers locaux distinct.</translation>
    </message>
    <message>
        <source>Original images, files, and generated thumbnails.</source>
        <translation>Images d’origine, fichiers et miniatures générées.</translation>
    </message>
    <message>
        <source>Original path copied</source>
        <translation>Chemin d’origine copié</translation>
    </message>
    <message>
        <source>Original pixel dimensions are preserved. Smart Lossless chooses the smaller supported file. Original files and animations may retain metadata.</source>
        <translation>Les dimensions d’origine en pixels sont conservées. Sans perte intelligent choisit le plus petit fichier pris en charge. Les fichiers d’origine et les animations peuvent conserver des métadonnées.</translation>
    </message>
    <message>
        <source>Original references work through standard MCP. If the tool list is missing, reload the Quillarbor server in this client&apos;s MCP settings.</source>
        <translation>Les références d’origine passent par le MCP standard. Si la liste des outils manque, rechargez le serveur Quillarbor dans les paramètres MCP de ce client.</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>Padding</source>
        <translation>Marge intérieure</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Page suiv.</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Page préc.</translation>
    </message>
    <message>
        <source>Pan Canvas</source>
        <translation>Déplacer le canevas</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Paste Image</source>
        <translation>Coller l’image</translation>
    </message>
    <message>
        <source>Paste Selected</source>
        <translation>Coller la sélection</translation>
    </message>
    <message>
        <source>Paste Selection</source>
        <translation>Coller la sélection</translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation>Coller en texte brut</translation>
    </message>
    <message>
        <source>Paste automatically</source>
        <translation>Coller automatiquement</translation>
    </message>
    <message>
        <source>Paste normally. Use the original.</source>
        <translation>Collez normalement. Utilisez l’original.</translation>
    </message>
    <message>
        <source>Paste original image references</source>
        <translation>Coller les références aux images d’origine</translation>
    </message>
    <message>
        <source>Paste selected items into the previous application.</source>
        <translation>Coller les éléments sélectionnés dans l’application précédente.</translation>
    </message>
    <message>
        <source>Paste text without its original formatting.</source>
        <translation>Coller le texte sans sa mise en forme d’origine.</translation>
    </message>
    <message>
        <source>Paste the service&apos;s API key</source>
        <translation>Collez la clé d’API du service</translation>
    </message>
    <message>
        <source>Pastel</source>
        <translation>Pastel</translation>
    </message>
    <message>
        <source>Pasting images from the Quick Panel into this app shares exact originals through a reference. Normal image copying remains available.</source>
        <translation>Coller des images du panneau rapide dans cette application partage les originaux exacts au moyen d’une référence. La copie normale d’images reste disponible.</translation>
    </message>
    <message>
        <source>Pasting images…</source>
        <translation>Collage des images…</translation>
    </message>
    <message>
        <source>Path Prefix</source>
        <translation>Préfixe de chemin</translation>
    </message>
    <message>
        <source>Path-style URLs</source>
        <translation>URL de type chemin</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Pattern Opacity</source>
        <translation>Opacité du motif</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Pause Recording</source>
        <translation>Suspendre l’enregistrement</translation>
    </message>
    <message>
        <source>Pause Until Tomorrow</source>
        <translation>Suspendre jusqu’à demain</translation>
    </message>
    <message>
        <source>Pause capture while the screen is locked</source>
        <translation>Suspendre l’enregistrement lorsque l’écran est verrouillé</translation>
    </message>
    <message>
        <source>Pause for 30 Minutes</source>
        <translation>Suspendre pendant 30 minutes</translation>
    </message>
    <message>
        <source>Peach Sky</source>
        <translation>Ciel pêche</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Crayon</translation>
    </message>
    <message>
        <source>Permanently delete every item in Recently Deleted?</source>
        <translation>Supprimer définitivement tous les éléments des suppressions récentes ?</translation>
    </message>
    <message>
        <source>Permanently delete selected items?</source>
        <translation>Supprimer définitivement les éléments sélectionnés ?</translation>
    </message>
    <message>
        <source>Permanently delete trash after</source>
        <translation>Supprimer définitivement après</translation>
    </message>
    <message>
        <source>Permanently remove every item currently in Recently Deleted.</source>
        <translation>Supprimer définitivement tous les éléments actuellement dans les suppressions récentes.</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Autorisations</translation>
    </message>
    <message>
        <source>Permissions are stored independently for each connected agent.</source>
        <translation>Les autorisations sont stockées séparément pour chaque agent connecté.</translation>
    </message>
    <message>
        <source>Pick Color from Screen</source>
        <translation>Prélever une couleur à l’écran</translation>
    </message>
    <message>
        <source>Pin to Screen</source>
        <translation>Épingler à l’écran</translation>
    </message>
    <message>
        <source>Pixel Magnifier</source>
        <translation>Loupe de pixels</translation>
    </message>
    <message>
        <source>Pixelate</source>
        <translation>Pixeliser</translation>
    </message>
    <message>
        <source>Pixelation Strength</source>
        <translation>Intensité de la pixelisation</translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation>Pixels</translation>
    </message>
    <message>
        <source>Place matched source files in the workspace used by this agent.</source>
        <translation>Placer les fichiers source correspondants dans l’espace de travail utilisé par cet agent.</translation>
    </message>
    <message>
        <source>Plain Text</source>
        <translation>Texte brut</translation>
    </message>
    <message>
        <source>Play sound when a copy is saved</source>
        <translation>Émettre un son lorsqu’une copie est enregistrée</translation>
    </message>
    <message>
        <source>Porcelain</source>
        <translation>Porcelaine</translation>
    </message>
    <message>
        <source>Preparing Quillarbor %1…</source>
        <translation>Préparation de Quillarbor %1…</translation>
    </message>
    <message>
        <source>Preparing image…</source>
        <translation>Préparation de l’image…</translation>
    </message>
    <message>
        <source>Preparing output…</source>
        <translation>Préparation de la sortie…</translation>
    </message>
    <message>
        <source>Preparing text recognition for first use…</source>
        <translation>Préparation de la reconnaissance de texte pour sa première utilisation…</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Préréglage</translation>
    </message>
    <message>
        <source>Preset archive (*.json)</source>
        <translation>Archive de préréglages (*.json)</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Preview Position</source>
        <translation>Position de l’aperçu</translation>
    </message>
    <message>
        <source>Preview hidden to protect this value.</source>
        <translation>Aperçu masqué pour protéger cette valeur.</translation>
    </message>
    <message>
        <source>Preview sound</source>
        <translation>Écouter le son</translation>
    </message>
    <message>
        <source>Preview the primary selected item.</source>
        <translation>Afficher l’aperçu du premier élément sélectionné.</translation>
    </message>
    <message>
        <source>Preview will hide in 10 seconds</source>
        <translation>L’aperçu sera masqué dans 10 secondes</translation>
    </message>
    <message>
        <source>Previews will collapse soon</source>
        <translation>Les aperçus vont bientôt se replier</translation>
    </message>
    <message>
        <source>Printable keys need a modifier so search remains usable.</source>
        <translation>Les touches imprimables nécessitent un modificateur pour que la recherche reste utilisable.</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Imprimer…</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Confidentialité</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>Confidentialité et sécurité</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message>
        <source>Private Diagnostics</source>
        <translation>Diagnostics privés</translation>
    </message>
    <message>
        <source>Processed on this computer</source>
        <translation>Traité sur cet ordinateur</translation>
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
        <translation>Hook de prompt : installé</translation>
    </message>
    <message>
        <source>Prompt hook: not used</source>
        <translation>Hook de prompt : non utilisé</translation>
    </message>
    <message>
        <source>Prompt hook: unavailable</source>
        <translation>Hook de prompt : indisponible</translation>
    </message>
    <message>
        <source>Prompt text, image content, full paths, and credentials are never written to diagnostic logs.</source>
        <translation>Le texte des prompts, le contenu des images, les chemins complets et les identifiants ne sont jamais écrits dans les journaux de diagnostic.</translation>
    </message>
    <message>
        <source>Protection</source>
        <translation>Protection</translation>
    </message>
    <message>
        <source>Public Image URL</source>
        <translation>URL publique des images</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>En file d’attente</translation>
    </message>
    <message>
        <source>Quick Panel</source>
        <translation>Panneau rapide</translation>
    </message>
    <message>
        <source>Quick Panel Preview</source>
        <translation>Aperçu du panneau rapide</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>Configuration rapide</translation>
    </message>
    <message>
        <source>Quillarbor</source>
        <translation>Quillarbor</translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2.</source>
        <translation>Quillarbor %1 est disponible — vous avez la version %2.</translation>
    </message>
    <message>
        <source>Quillarbor %1 is now available—you have %2. Would you like to install it now?</source>
        <translation>Quillarbor %1 est disponible — vous avez la version %2. Voulez-vous l’installer maintenant ?</translation>
    </message>
    <message>
        <source>Quillarbor %1 is ready to install</source>
        <translation>Quillarbor %1 est prêt à être installé</translation>
    </message>
    <message>
        <source>Quillarbor %1 is the newest version available.</source>
        <translation>Quillarbor %1 est la version la plus récente disponible.</translation>
    </message>
    <message>
        <source>Quillarbor Capture</source>
        <translation>Capture Quillarbor</translation>
    </message>
    <message>
        <source>Quillarbor Library</source>
        <translation>Bibliothèque Quillarbor</translation>
    </message>
    <message>
        <source>Quillarbor Scrolling Capture</source>
        <translation>Capture Quillarbor avec défilement</translation>
    </message>
    <message>
        <source>Quillarbor cannot exclude itself.</source>
        <translation>Quillarbor ne peut pas s’exclure lui-même.</translation>
    </message>
    <message>
        <source>Quillarbor denied the request.</source>
        <translation>Quillarbor a refusé la requête.</translation>
    </message>
    <message>
        <source>Quillarbor did not quit</source>
        <translation>Quillarbor ne s’est pas fermé</translation>
    </message>
    <message>
        <source>Quillarbor edited image (full quality):</source>
        <translation>Image modifiée Quillarbor (qualité maximale) :</translation>
    </message>
    <message>
        <source>Quillarbor helper exit: %@</source>
        <translation>Code de sortie du programme auxiliaire Quillarbor : %@</translation>
    </message>
    <message>
        <source>Quillarbor helper signal: %@</source>
        <translation>Signal du programme auxiliaire Quillarbor : %@</translation>
    </message>
    <message>
        <source>Quillarbor is not running or Origin Link is unavailable.</source>
        <translation>Quillarbor n’est pas en cours d’exécution ou Origin Link est indisponible.</translation>
    </message>
    <message>
        <source>Quillarbor may not write to the folder that holds the history.</source>
        <translation>Quillarbor n’a pas le droit d’écrire dans le dossier qui contient l’historique.</translation>
    </message>
    <message>
        <source>Quillarbor must be running before an agent can connect.</source>
        <translation>Quillarbor doit être en cours d’exécution pour qu’un agent puisse se connecter.</translation>
    </message>
    <message>
        <source>Quillarbor native helpers are incomplete.</source>
        <translation>Les programmes auxiliaires de Quillarbor sont incomplets.</translation>
    </message>
    <message>
        <source>Quillarbor original images (full quality):</source>
        <translation>Images d’origine Quillarbor (qualité maximale) :</translation>
    </message>
    <message>
        <source>Quillarbor removes the oldest non-favorite items when this limit is reached.</source>
        <translation>Quillarbor supprime les éléments non favoris les plus anciens lorsque cette limite est atteinte.</translation>
    </message>
    <message>
        <source>Quillarbor returned an invalid broker response.</source>
        <translation>Quillarbor a renvoyé une réponse de l’intermédiaire non valide.</translation>
    </message>
    <message>
        <source>Quillarbor will ignore clipboard changes made by this application.</source>
        <translation>Quillarbor ignorera les modifications du presse-papiers effectuées par cette application.</translation>
    </message>
    <message>
        <source>Quillarbor will remove only its managed MCP entry, prompt hook, and local credential for this agent.</source>
        <translation>Quillarbor supprimera uniquement son entrée MCP gérée, son hook de prompt et les identifiants locaux de cet agent.</translation>
    </message>
    <message>
        <source>Quit Quillarbor</source>
        <translation>Quitter Quillarbor</translation>
    </message>
    <message>
        <source>Qwen (International)</source>
        <translation>Qwen (international)</translation>
    </message>
    <message>
        <source>Qwen (Mainland China)</source>
        <translation>Qwen (Chine continentale)</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Read images matched to the current prompt</source>
        <translation>Lire les images correspondant au prompt actuel</translation>
    </message>
    <message>
        <source>Read these original images with Quillarbor in the current workspace.</source>
        <translation>Lisez ces images d’origine avec Quillarbor dans l’espace de travail actuel.</translation>
    </message>
    <message>
        <source>Read this edited image with Quillarbor in the current workspace.</source>
        <translation>Lisez cette image modifiée avec Quillarbor dans l’espace de travail actuel.</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Récents</translation>
    </message>
    <message>
        <source>Recent Copies</source>
        <translation>Copies récentes</translation>
    </message>
    <message>
        <source>Recent Images</source>
        <translation>Images récentes</translation>
    </message>
    <message>
        <source>Recent Screenshots</source>
        <translation>Captures récentes</translation>
    </message>
    <message numerus="yes">
        <source>Recent Screenshots: %lld</source>
        <translation>
            <numerusform>Captures récentes : %lld</numerusform>
            <numerusform>Captures récentes : %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>Recent screenshots stay on this computer for seven days. Export or enable history to keep them longer.</source>
        <translation>Les captures récentes restent sur cet ordinateur pendant sept jours. Exportez-les ou activez l’historique pour les conserver plus longtemps.</translation>
    </message>
    <message>
        <source>Recently Deleted</source>
        <translation>Suppressions récentes</translation>
    </message>
    <message>
        <source>Recently Deleted Is Empty</source>
        <translation>Aucune suppression récente</translation>
    </message>
    <message>
        <source>Recently Deleted storage</source>
        <translation>Stockage des suppressions récentes</translation>
    </message>
    <message>
        <source>Recognition runs on this computer. Shortcuts can be changed in Shortcuts.</source>
        <translation>La reconnaissance s’effectue sur cet ordinateur. Les raccourcis peuvent être modifiés dans Raccourcis.</translation>
    </message>
    <message>
        <source>Recognize Screen Text</source>
        <translation>Reconnaître le texte à l’écran</translation>
    </message>
    <message>
        <source>Recognize Text</source>
        <translation>Reconnaître le texte</translation>
    </message>
    <message>
        <source>Recognize and Translate Screen Text</source>
        <translation>Reconnaître et traduire le texte à l’écran</translation>
    </message>
    <message>
        <source>Recognize and Translate Text</source>
        <translation>Reconnaître et traduire le texte</translation>
    </message>
    <message>
        <source>Recognized Text</source>
        <translation>Texte reconnu</translation>
    </message>
    <message>
        <source>Recognized text is copied automatically with a brief notification. Turn this on to also review and edit the result.</source>
        <translation>Le texte reconnu est copié automatiquement avec une brève notification. Activez cette option pour aussi vérifier et modifier le résultat.</translation>
    </message>
    <message>
        <source>Recognized text is sent to this service only when you translate. The API key stays in this computer&apos;s keyring.</source>
        <translation>Le texte reconnu n’est envoyé à ce service que lorsque vous traduisez. La clé d’API reste dans le trousseau de clés de cet ordinateur.</translation>
    </message>
    <message>
        <source>Recognizing text…</source>
        <translation>Reconnaissance du texte…</translation>
    </message>
    <message>
        <source>Record clipboard history</source>
        <translation>Enregistrer l’historique du presse-papiers</translation>
    </message>
    <message>
        <source>Recoverable until the trash retention period ends; empty Recently Deleted to free this space now.</source>
        <translation>Récupérable jusqu’à la fin de la durée de conservation de la corbeille ; videz les suppressions récentes pour libérer cet espace dès maintenant.</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Région</translation>
    </message>
    <message>
        <source>Release Notes:</source>
        <translation>Notes de version :</translation>
    </message>
    <message>
        <source>Release to recognize text</source>
        <translation>Relâchez pour reconnaître le texte</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>Me le rappeler plus tard</translation>
    </message>
    <message>
        <source>Remind Me in 24 Hours</source>
        <translation>Me le rappeler dans 24 heures</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove %@</source>
        <translation>Retirer %@</translation>
    </message>
    <message>
        <source>Remove Image Host?</source>
        <translation>Retirer l’hébergeur d’images ?</translation>
    </message>
    <message>
        <source>Remove Selected from Favorites</source>
        <translation>Retirer la sélection des favoris</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Retirer des favoris</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Réparer</translation>
    </message>
    <message>
        <source>Repair Connection</source>
        <translation>Réparer la connexion</translation>
    </message>
    <message>
        <source>Representations</source>
        <translation>Représentations</translation>
    </message>
    <message>
        <source>Request is expired, already used, or bound to another agent.</source>
        <translation>La demande a expiré, a déjà été utilisée ou est liée à un autre agent.</translation>
    </message>
    <message>
        <source>Reset Crop</source>
        <translation>Réinitialiser le rognage</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Restore All Defaults</source>
        <translation>Tout rétablir par défaut</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>Rétablir la valeur par défaut</translation>
    </message>
    <message>
        <source>Restore Default Actions</source>
        <translation>Rétablir les actions par défaut</translation>
    </message>
    <message>
        <source>Restore Screenshot Preview</source>
        <translation>Restaurer l’aperçu de capture d’écran</translation>
    </message>
    <message>
        <source>Resume Recording</source>
        <translation>Reprendre l’enregistrement</translation>
    </message>
    <message>
        <source>Retention</source>
        <translation>Conservation</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Retry Upload</source>
        <translation>Relancer la mise en ligne</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Return to the previous app and paste the Quick Panel selection. Quillarbor sends one Ctrl+V, which needs synthetic input (XTEST).</source>
        <translation>Revenir à l’application précédente et coller la sélection du panneau rapide. Quillarbor envoie un seul Ctrl+V, ce qui nécessite une saisie synthétique (XTEST).</translation>
    </message>
    <message>
        <source>Reverse Direction</source>
        <translation>Inverser le sens</translation>
    </message>
    <message>
        <source>Review Suggested Redactions</source>
        <translation>Vérifier le caviardage suggéré</translation>
    </message>
    <message>
        <source>Review the image before sharing. Detection can miss sensitive information.</source>
        <translation>Vérifiez l’image avant de la partager. La détection peut manquer des informations sensibles.</translation>
    </message>
    <message>
        <source>Ribbons</source>
        <translation>Rubans</translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation>Texte enrichi</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rose</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>Faire pivoter à droite</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Rond</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>Arrondi</translation>
    </message>
    <message>
        <source>Sage</source>
        <translation>Sauge</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>Sable</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save Editable Project…</source>
        <translation>Enregistrer le projet modifiable…</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Enregistrer le préréglage</translation>
    </message>
    <message>
        <source>Save Preset…</source>
        <translation>Enregistrer le préréglage…</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Enregistrer le projet</translation>
    </message>
    <message>
        <source>Save and Test Upload</source>
        <translation>Enregistrer et tester la mise en ligne</translation>
    </message>
    <message>
        <source>Save copied text, images, and files so they remain available later.</source>
        <translation>Enregistrer les textes, images et fichiers copiés pour qu’ils restent disponibles plus tard.</translation>
    </message>
    <message>
        <source>Save to Clipboard History</source>
        <translation>Enregistrer dans l’historique du presse-papiers</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Enregistré</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Enregistrer…</translation>
    </message>
    <message>
        <source>Screen Recording Permission</source>
        <translation>Autorisation d’enregistrement de l’écran</translation>
    </message>
    <message>
        <source>Screen capture needs an X11 session.</source>
        <translation>La capture d’écran nécessite une session X11.</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Capture d’écran</translation>
    </message>
    <message>
        <source>Screenshot Tools</source>
        <translation>Outils de capture d’écran</translation>
    </message>
    <message>
        <source>Screenshot project (*.quillarborshot)</source>
        <translation>Projet de capture d’écran (*.quillarborshot)</translation>
    </message>
    <message>
        <source>Screenshot shortcuts can be changed in Shortcuts.</source>
        <translation>Les raccourcis de capture d’écran peuvent être modifiés dans Raccourcis.</translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation>Captures d’écran</translation>
    </message>
    <message>
        <source>Scroll Horizontally</source>
        <translation>Défiler horizontalement</translation>
    </message>
    <message>
        <source>Scroll Vertically</source>
        <translation>Défiler verticalement</translation>
    </message>
    <message>
        <source>Scroll slowly, then choose Finish.</source>
        <translation>Faites défiler lentement, puis choisissez Terminer.</translation>
    </message>
    <message>
        <source>Scrolling Capture</source>
        <translation>Capture avec défilement</translation>
    </message>
    <message>
        <source>Scrolling stopped. Review the image, continue, or finish.</source>
        <translation>Défilement arrêté. Vérifiez l’image, continuez ou terminez.</translation>
    </message>
    <message>
        <source>Seam</source>
        <translation>Raccord</translation>
    </message>
    <message>
        <source>Search Applications</source>
        <translation>Rechercher des applications</translation>
    </message>
    <message>
        <source>Search Settings</source>
        <translation>Rechercher dans les paramètres</translation>
    </message>
    <message>
        <source>Search clipboard history (Ctrl+F)</source>
        <translation>Rechercher dans l’historique du presse-papiers (Ctrl+F)</translation>
    </message>
    <message>
        <source>Search clipboard...</source>
        <translation>Rechercher dans le presse-papiers…</translation>
    </message>
    <message>
        <source>Search complete clipboard history</source>
        <translation>Rechercher dans tout l’historique du presse-papiers</translation>
    </message>
    <message>
        <source>Search history</source>
        <translation>Rechercher dans l’historique</translation>
    </message>
    <message>
        <source>Search index, metadata, and clipboard text.</source>
        <translation>Index de recherche, métadonnées et texte du presse-papiers.</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Secondes</translation>
    </message>
    <message>
        <source>Seconds (15–3600)</source>
        <translation>Secondes (15–3600)</translation>
    </message>
    <message>
        <source>Secret Access Key</source>
        <translation>Clé d’accès secrète</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Sélectionner</translation>
    </message>
    <message>
        <source>Select All Annotations</source>
        <translation>Sélectionner toutes les annotations</translation>
    </message>
    <message>
        <source>Select Another Region</source>
        <translation>Sélectionner une autre zone</translation>
    </message>
    <message>
        <source>Select Start, then scroll inside the outline</source>
        <translation>Choisissez Démarrer, puis faites défiler à l’intérieur du contour</translation>
    </message>
    <message>
        <source>Select a screen region to extract text without saving a screenshot.</source>
        <translation>Sélectionnez une zone de l’écran pour en extraire le texte sans enregistrer de capture d’écran.</translation>
    </message>
    <message>
        <source>Select a screen region to recognize its text and translate it with the service chosen in Settings.</source>
        <translation>Sélectionnez une zone de l’écran pour en reconnaître le texte et le traduire avec le service choisi dans les paramètres.</translation>
    </message>
    <message>
        <source>Select an item to inspect its source and formats.</source>
        <translation>Sélectionnez un élément pour examiner sa source et ses formats.</translation>
    </message>
    <message>
        <source>Select annotations to change their style, or choose a tool to draw.</source>
        <translation>Sélectionnez des annotations pour modifier leur style, ou choisissez un outil pour dessiner.</translation>
    </message>
    <message>
        <source>Selected annotation</source>
        <translation>Annotation sélectionnée</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Send Backward</source>
        <translation>Reculer</translation>
    </message>
    <message>
        <source>Send Full-Quality Originals</source>
        <translation>Envoyer les originaux en pleine qualité</translation>
    </message>
    <message>
        <source>Send by Email…</source>
        <translation>Envoyer par courriel…</translation>
    </message>
    <message>
        <source>Sensitive content</source>
        <translation>Contenu sensible</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Session Token (Optional)</source>
        <translation>Jeton de session (facultatif)</translation>
    </message>
    <message>
        <source>Set up a translation service in Settings › Text Recognition &amp; Translation.</source>
        <translation>Configurez un service de traduction dans Paramètres › Reconnaissance de texte et traduction.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Settings for new annotations of this tool.</source>
        <translation>Paramètres des nouvelles annotations de cet outil.</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Paramètres…</translation>
    </message>
    <message>
        <source>Setup Failed</source>
        <translation>Échec de la configuration</translation>
    </message>
    <message>
        <source>Setup Instructions</source>
        <translation>Instructions de configuration</translation>
    </message>
    <message>
        <source>Setup prompt copied</source>
        <translation>Prompt de configuration copié</translation>
    </message>
    <message>
        <source>Setup prompt copied. Paste it into your agent to continue.</source>
        <translation>Prompt de configuration copié. Collez-le dans votre agent pour continuer.</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Ombre</translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation>Opacité de l’ombre</translation>
    </message>
    <message>
        <source>Share Originals, Keep History Private</source>
        <translation>Partager les originaux, garder l’historique privé</translation>
    </message>
    <message>
        <source>Share…</source>
        <translation>Partager…</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>Droit</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Raccourcis</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Show / Hide Pinned Images</source>
        <translation>Afficher / masquer les images épinglées</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>Afficher les détails</translation>
    </message>
    <message>
        <source>Show Floating Preview</source>
        <translation>Afficher l’aperçu flottant</translation>
    </message>
    <message>
        <source>Show Inspector</source>
        <translation>Afficher l’inspecteur</translation>
    </message>
    <message>
        <source>Show More</source>
        <translation>Afficher plus</translation>
    </message>
    <message>
        <source>Show More Uploads</source>
        <translation>Afficher plus de mises en ligne</translation>
    </message>
    <message>
        <source>Show Quick Panel from any application.</source>
        <translation>Afficher le panneau rapide depuis n’importe quelle application.</translation>
    </message>
    <message numerus="yes">
        <source>Show Recent Screenshots (%lld)</source>
        <translation>
            <numerusform>Afficher les captures récentes (%lld)</numerusform>
            <numerusform>Afficher les captures récentes (%lld)</numerusform>
        </translation>
    </message>
    <message>
        <source>Show Recognized Text Window</source>
        <translation>Afficher la fenêtre du texte reconnu</translation>
    </message>
    <message>
        <source>Show Screenshot Count in Tray</source>
        <translation>Afficher le nombre de captures d’écran dans la zone de notification</translation>
    </message>
    <message>
        <source>Show icon in task bar</source>
        <translation>Afficher l’icône dans la barre des tâches</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Afficher dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Show source applications</source>
        <translation>Afficher les applications sources</translation>
    </message>
    <message>
        <source>Show the hidden value</source>
        <translation>Afficher la valeur masquée</translation>
    </message>
    <message>
        <source>Show the next part of the text</source>
        <translation>Afficher la suite du texte</translation>
    </message>
    <message>
        <source>Show the selected file in the file manager.</source>
        <translation>Afficher le fichier sélectionné dans le gestionnaire de fichiers.</translation>
    </message>
    <message>
        <source>Showing the first %1 of %2 characters.</source>
        <translation>Affichage des %1 premiers caractères sur %2.</translation>
    </message>
    <message>
        <source>Shown as code: the text reads as code rather than Markdown.</source>
        <translation>Affiché comme du code : le texte ressemble davantage à du code qu’à du Markdown.</translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation>Mélanger</translation>
    </message>
    <message>
        <source>Sign in to NodeImage with NodeSeek, then copy your API key from its API panel.</source>
        <translation>Connectez-vous à NodeImage avec NodeSeek, puis copiez votre clé d’API depuis son panneau API.</translation>
    </message>
    <message>
        <source>Sign in to an X11 session, or one with XWayland, and start Quillarbor there.</source>
        <translation>Ouvrez une session X11, ou une session avec XWayland, et démarrez-y Quillarbor.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>Ignorer cette version</translation>
    </message>
    <message>
        <source>Slate</source>
        <translation>Ardoise</translation>
    </message>
    <message>
        <source>Smart Lossless</source>
        <translation>Sans perte intelligent</translation>
    </message>
    <message>
        <source>Social</source>
        <translation>Réseaux sociaux</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>Doux</translation>
    </message>
    <message>
        <source>Soft Chime</source>
        <translation>Carillon doux</translation>
    </message>
    <message>
        <source>Soft Tap</source>
        <translation>Tapotement doux</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Mise à jour de logiciels</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Uni</translation>
    </message>
    <message>
        <source>Solid Redaction</source>
        <translation>Caviardage plein</translation>
    </message>
    <message>
        <source>Some clients preserve this marker; original references work even when they do not.</source>
        <translation>Certains clients conservent ce marqueur ; les références d’origine fonctionnent même lorsque ce n’est pas le cas.</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Sound volume</source>
        <translation>Volume sonore</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Source Application</source>
        <translation>Application source</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Space + Drag</source>
        <translation>Espace + glisser</translation>
    </message>
    <message>
        <source>Spotlight</source>
        <translation>Projecteur</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Diffuse</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Start Color</source>
        <translation>Couleur de départ</translation>
    </message>
    <message>
        <source>Step Counter</source>
        <translation>Compteur d’étapes</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Stockage</translation>
    </message>
    <message>
        <source>Storage Policy</source>
        <translation>Politique de stockage</translation>
    </message>
    <message>
        <source>Storage Usage</source>
        <translation>Utilisation du stockage</translation>
    </message>
    <message>
        <source>Storage used</source>
        <translation>Stockage utilisé</translation>
    </message>
    <message>
        <source>Stored locally</source>
        <translation>Stockées localement</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Trait</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>Styles</translation>
    </message>
    <message>
        <source>Suggest Background Color</source>
        <translation>Suggérer une couleur d’arrière-plan</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Coucher de soleil</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>System Language</source>
        <translation>Langue du système</translation>
    </message>
    <message>
        <source>System Permissions</source>
        <translation>Autorisations système</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Tapered Arrow</source>
        <translation>Flèche effilée</translation>
    </message>
    <message>
        <source>Technical Details</source>
        <translation>Détails techniques</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>Test Image</source>
        <translation>Image de test</translation>
    </message>
    <message>
        <source>Test Translation</source>
        <translation>Tester la traduction</translation>
    </message>
    <message>
        <source>Test upload succeeded</source>
        <translation>Mise en ligne de test réussie</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Text Background</source>
        <translation>Arrière-plan du texte</translation>
    </message>
    <message>
        <source>Text Recognition</source>
        <translation>Reconnaissance de texte</translation>
    </message>
    <message>
        <source>Text Recognition &amp; Translation</source>
        <translation>Reconnaissance de texte et traduction</translation>
    </message>
    <message>
        <source>Text Size</source>
        <translation>Taille du texte</translation>
    </message>
    <message>
        <source>Text copied to clipboard</source>
        <translation>Texte copié dans le presse-papiers</translation>
    </message>
    <message>
        <source>Text recognition failed. Try again.</source>
        <translation>La reconnaissance de texte a échoué. Réessayez.</translation>
    </message>
    <message>
        <source>Text recognition is not available. Install the Tesseract language data and try again.</source>
        <translation>La reconnaissance de texte n’est pas disponible. Installez les données de langue de Tesseract et réessayez.</translation>
    </message>
    <message>
        <source>Text recognition took too long. Try again with this image or select a smaller area.</source>
        <translation>La reconnaissance de texte a pris trop de temps. Réessayez avec cette image ou sélectionnez une zone plus petite.</translation>
    </message>
    <message>
        <source>Text recognition was interrupted. Try again.</source>
        <translation>La reconnaissance de texte a été interrompue. Réessayez.</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Texture</translation>
    </message>
    <message>
        <source>That shortcut is already in use.</source>
        <translation>Ce raccourci est déjà utilisé.</translation>
    </message>
    <message>
        <source>That shortcut is assigned to another Quillarbor action.</source>
        <translation>Ce raccourci est attribué à une autre action de Quillarbor.</translation>
    </message>
    <message>
        <source>The Quick Panel shortcut could not be registered. Choose another shortcut in Settings.</source>
        <translation>Le raccourci du panneau rapide n’a pas pu être enregistré. Choisissez un autre raccourci dans les paramètres.</translation>
    </message>
    <message>
        <source>The Quillarbor pairing request timed out.</source>
        <translation>La demande d’appairage Quillarbor a expiré.</translation>
    </message>
    <message>
        <source>The Quillarbor pairing request was denied.</source>
        <translation>La demande d’appairage Quillarbor a été refusée.</translation>
    </message>
    <message>
        <source>The X server&apos;s %@ extension</source>
        <translation>L’extension %@ du serveur X</translation>
    </message>
    <message>
        <source>The answer was too large to read.</source>
        <translation>La réponse était trop volumineuse pour être lue.</translation>
    </message>
    <message>
        <source>The approval could not be saved.</source>
        <translation>Impossible d’enregistrer l’approbation.</translation>
    </message>
    <message>
        <source>The capture overlay could not take the keyboard. Close the window holding it and try again.</source>
        <translation>La surcouche de capture n’a pas pu prendre le contrôle du clavier. Fermez la fenêtre qui le retient et réessayez.</translation>
    </message>
    <message>
        <source>The capture was interrupted because a display changed.</source>
        <translation>La capture a été interrompue parce qu’un écran a changé.</translation>
    </message>
    <message>
        <source>The clipboard does not contain an image.</source>
        <translation>Le presse-papiers ne contient pas d’image.</translation>
    </message>
    <message>
        <source>The connection configuration could not be read.</source>
        <translation>Impossible de lire la configuration de la connexion.</translation>
    </message>
    <message>
        <source>The connection to the translation service broke off. Try again.</source>
        <translation>La connexion au service de traduction a été interrompue. Réessayez.</translation>
    </message>
    <message>
        <source>The denial could not be saved.</source>
        <translation>Impossible d’enregistrer le refus.</translation>
    </message>
    <message>
        <source>The disk that holds the history is read-only.</source>
        <translation>Le disque qui contient l’historique est en lecture seule.</translation>
    </message>
    <message>
        <source>The downloaded update does not match its SHA-256 checksum, so it was not installed.</source>
        <translation>La mise à jour téléchargée ne correspond pas à sa somme de contrôle SHA-256 ; elle n’a donc pas été installée.</translation>
    </message>
    <message>
        <source>The downloaded update is not the size the update information gives, so it was not installed.</source>
        <translation>La mise à jour téléchargée n’a pas la taille indiquée par les informations de mise à jour ; elle n’a donc pas été installée.</translation>
    </message>
    <message>
        <source>The existing quillarbor registration is not managed by Quillarbor.</source>
        <translation>L’enregistrement quillarbor existant n’est pas géré par Quillarbor.</translation>
    </message>
    <message>
        <source>The file couldn’t be saved.</source>
        <translation>Impossible d’enregistrer le fichier.</translation>
    </message>
    <message>
        <source>The full-resolution image is unavailable.</source>
        <translation>L’image en pleine résolution n’est pas disponible.</translation>
    </message>
    <message>
        <source>The global shortcut works while Quillarbor is running, even when another app is active.</source>
        <translation>Le raccourci global fonctionne tant que Quillarbor est en cours d’exécution, même lorsqu’une autre application est active.</translation>
    </message>
    <message>
        <source>The host closed the connection.</source>
        <translation>Le serveur a fermé la connexion.</translation>
    </message>
    <message>
        <source>The host did not return a valid image URL. Check your upload history before retrying.</source>
        <translation>L’hébergeur n’a pas renvoyé d’URL d’image valide. Vérifiez votre historique des mises en ligne avant de réessayer.</translation>
    </message>
    <message>
        <source>The host name could not be found.</source>
        <translation>Le nom du serveur est introuvable.</translation>
    </message>
    <message>
        <source>The host refused the connection.</source>
        <translation>Le serveur a refusé la connexion.</translation>
    </message>
    <message>
        <source>The host&apos;s certificate could not be verified.</source>
        <translation>Le certificat du serveur n’a pas pu être vérifié.</translation>
    </message>
    <message>
        <source>The image could not be read for the upload.</source>
        <translation>Impossible de lire l’image pour la mise en ligne.</translation>
    </message>
    <message>
        <source>The image could not be rendered.</source>
        <translation>Impossible d’effectuer le rendu de l’image.</translation>
    </message>
    <message>
        <source>The image exceeds the host&apos;s upload limit. Choose compression in Image Hosting settings.</source>
        <translation>L’image dépasse la limite de mise en ligne de l’hébergeur. Choisissez une compression dans les paramètres d’hébergement d’images.</translation>
    </message>
    <message>
        <source>The image host could not be reached. Check your connection and try again.</source>
        <translation>Impossible de joindre l’hébergeur d’images. Vérifiez votre connexion et réessayez.</translation>
    </message>
    <message>
        <source>The image host did not answer in time. Check your upload history before retrying.</source>
        <translation>L’hébergeur d’images n’a pas répondu à temps. Vérifiez votre historique des mises en ligne avant de réessayer.</translation>
    </message>
    <message>
        <source>The image host rejected the request. Check your upload history before retrying.</source>
        <translation>L’hébergeur d’images a rejeté la requête. Vérifiez votre historique des mises en ligne avant de réessayer.</translation>
    </message>
    <message>
        <source>The image host&apos;s quota or rate limit was reached. Try again later.</source>
        <translation>Le quota ou la limite de requêtes de l’hébergeur d’images a été atteint. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>The installed MCP server or prompt hook failed its health check.</source>
        <translation>Le serveur MCP ou le hook de prompt installé a échoué à la vérification de fonctionnement.</translation>
    </message>
    <message>
        <source>The item could not be placed on the clipboard.</source>
        <translation>L’élément n’a pas pu être placé dans le presse-papiers.</translation>
    </message>
    <message>
        <source>The limit applies only to active non-favorite history. Recently Deleted, favorites, screenshot projects and the database are separate.</source>
        <translation>La limite ne s’applique qu’à l’historique actif hors favoris. Les suppressions récentes, les favoris, les projets de capture d’écran et la base de données sont comptés à part.</translation>
    </message>
    <message>
        <source>The operation failed.</source>
        <translation>L’opération a échoué.</translation>
    </message>
    <message>
        <source>The original image could not be read.</source>
        <translation>Impossible de lire l’image d’origine.</translation>
    </message>
    <message>
        <source>The pairing request could not be saved.</source>
        <translation>Impossible d’enregistrer la demande d’appairage.</translation>
    </message>
    <message>
        <source>The path could not be placed on the clipboard.</source>
        <translation>Le chemin n’a pas pu être placé dans le presse-papiers.</translation>
    </message>
    <message>
        <source>The preview could not be shown: %1</source>
        <translation>Impossible d’afficher l’aperçu : %1</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>Impossible de démarrer l’imprimante.</translation>
    </message>
    <message>
        <source>The printer stopped before the last page.</source>
        <translation>L’imprimante s’est arrêtée avant la dernière page.</translation>
    </message>
    <message>
        <source>The private local folder containing history data.</source>
        <translation>Le dossier local privé qui contient les données de l’historique.</translation>
    </message>
    <message>
        <source>The prompt event did not arrive in time.</source>
        <translation>L’événement du prompt n’est pas arrivé à temps.</translation>
    </message>
    <message>
        <source>The prompt event is too large.</source>
        <translation>L’événement du prompt est trop volumineux.</translation>
    </message>
    <message>
        <source>The prompt&apos;s images could not be identified in time.</source>
        <translation>Les images du prompt n’ont pas pu être identifiées à temps.</translation>
    </message>
    <message>
        <source>The public image URL must allow viewing without signing in. It is separate from the upload endpoint.</source>
        <translation>L’URL publique des images doit permettre l’affichage sans connexion. Elle est distincte du point de terminaison de mise en ligne.</translation>
    </message>
    <message>
        <source>The relative path could not be copied.</source>
        <translation>Impossible de copier le chemin relatif.</translation>
    </message>
    <message>
        <source>The repaired MCP server failed its health check.</source>
        <translation>Le serveur MCP réparé a échoué à la vérification de fonctionnement.</translation>
    </message>
    <message>
        <source>The saved credentials will be removed. Uploaded images will remain on the host.</source>
        <translation>Les identifiants enregistrés seront supprimés. Les images mises en ligne resteront chez l’hébergeur.</translation>
    </message>
    <message>
        <source>The screen image could not be read.</source>
        <translation>Impossible de lire l’image de l’écran.</translation>
    </message>
    <message>
        <source>The screenshot could not be copied.</source>
        <translation>Impossible de copier la capture d’écran.</translation>
    </message>
    <message>
        <source>The screenshot could not be rendered.</source>
        <translation>Impossible d’effectuer le rendu de la capture d’écran.</translation>
    </message>
    <message>
        <source>The screenshot could not be shared: %1</source>
        <translation>Impossible de partager la capture d’écran : %1</translation>
    </message>
    <message>
        <source>The screenshot shortcut is in use. Choose another shortcut in Settings.</source>
        <translation>Le raccourci de capture d’écran est déjà utilisé. Choisissez un autre raccourci dans les paramètres.</translation>
    </message>
    <message>
        <source>The selected application does not have a desktop-file id.</source>
        <translation>L’application sélectionnée n’a pas d’identifiant de fichier desktop.</translation>
    </message>
    <message>
        <source>The selected items use different tools.</source>
        <translation>Les annotations sélectionnées utilisent des outils différents.</translation>
    </message>
    <message>
        <source>The selected shortcut could not be registered.</source>
        <translation>Le raccourci sélectionné n’a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>The selected window changed. Return to it and click Start, or scroll manually.</source>
        <translation>La fenêtre sélectionnée a changé. Revenez-y et cliquez sur Démarrer, ou faites défiler manuellement.</translation>
    </message>
    <message>
        <source>The text could not be placed on the clipboard.</source>
        <translation>Le texte n’a pas pu être placé dans le presse-papiers.</translation>
    </message>
    <message>
        <source>The total number of entries currently in your library.</source>
        <translation>Le nombre total d’éléments actuellement dans votre bibliothèque.</translation>
    </message>
    <message>
        <source>The transfer failed.</source>
        <translation>Le transfert a échoué.</translation>
    </message>
    <message>
        <source>The translation service could not be reached. Try again.</source>
        <translation>Impossible de joindre le service de traduction. Réessayez.</translation>
    </message>
    <message>
        <source>The translation service did not answer in time. Try again.</source>
        <translation>Le service de traduction n’a pas répondu à temps. Réessayez.</translation>
    </message>
    <message>
        <source>The translation service returned no text. Try again.</source>
        <translation>Le service de traduction n’a renvoyé aucun texte. Réessayez.</translation>
    </message>
    <message>
        <source>The update archive could not be read: %@</source>
        <translation>Impossible de lire l’archive de mise à jour : %@</translation>
    </message>
    <message>
        <source>The update archive holds too many entries.</source>
        <translation>L’archive de mise à jour contient trop d’éléments.</translation>
    </message>
    <message>
        <source>The update archive holds version %@ instead of %@.</source>
        <translation>L’archive de mise à jour contient la version %@ au lieu de la version %@.</translation>
    </message>
    <message>
        <source>The update archive is damaged: %@</source>
        <translation>L’archive de mise à jour est endommagée : %@</translation>
    </message>
    <message>
        <source>The update archive is not a complete Quillarbor release, so it was not installed.</source>
        <translation>L’archive de mise à jour ne contient pas une version complète de Quillarbor ; elle n’a donc pas été installée.</translation>
    </message>
    <message>
        <source>The update archive unpacks to too much data.</source>
        <translation>L’archive de mise à jour contient trop de données une fois décompressée.</translation>
    </message>
    <message>
        <source>The update could not be downloaded: %@</source>
        <translation>Impossible de télécharger la mise à jour : %@</translation>
    </message>
    <message>
        <source>The update could not be installed: %@: %@</source>
        <translation>Impossible d’installer la mise à jour : %@ : %@</translation>
    </message>
    <message>
        <source>The update could not be saved: %@</source>
        <translation>Impossible d’enregistrer la mise à jour : %@</translation>
    </message>
    <message>
        <source>The update could not be unpacked: %@: %@</source>
        <translation>Impossible de décompresser la mise à jour : %@ : %@</translation>
    </message>
    <message>
        <source>The update failed</source>
        <translation>La mise à jour a échoué</translation>
    </message>
    <message>
        <source>The update information could not be read.</source>
        <translation>Impossible de lire les informations de mise à jour.</translation>
    </message>
    <message>
        <source>The update information is larger than 1 MiB.</source>
        <translation>Les informations de mise à jour dépassent 1 Mio.</translation>
    </message>
    <message>
        <source>The update information is not signed by Quillarbor&apos;s developers, so it was ignored.</source>
        <translation>Les informations de mise à jour ne sont pas signées par les développeurs de Quillarbor ; elles ont donc été ignorées.</translation>
    </message>
    <message>
        <source>The update information is older than information Quillarbor received before, so it was ignored.</source>
        <translation>Les informations de mise à jour sont plus anciennes que celles que Quillarbor a déjà reçues ; elles ont donc été ignorées.</translation>
    </message>
    <message>
        <source>The update is installed when Quillarbor quits. Relaunch now to start using it.</source>
        <translation>La mise à jour sera installée lorsque Quillarbor se fermera. Relancez maintenant pour l’utiliser.</translation>
    </message>
    <message>
        <source>The update server answered with status %@.</source>
        <translation>Le serveur de mises à jour a répondu avec le statut %@.</translation>
    </message>
    <message>
        <source>The update server could not be reached: %@</source>
        <translation>Impossible de joindre le serveur de mises à jour : %@</translation>
    </message>
    <message>
        <source>The update server did not answer over a secure connection (HTTPS), so nothing was downloaded.</source>
        <translation>Le serveur de mises à jour n’a pas répondu par une connexion sécurisée (HTTPS) ; rien n’a donc été téléchargé.</translation>
    </message>
    <message>
        <source>The update server did not answer within 30 seconds.</source>
        <translation>Le serveur de mises à jour n’a pas répondu dans les 30 secondes.</translation>
    </message>
    <message>
        <source>The update server sent a larger file than the update information gives.</source>
        <translation>Le serveur de mises à jour a envoyé un fichier plus volumineux que ce qu’indiquent les informations de mise à jour.</translation>
    </message>
    <message>
        <source>The update server stopped answering for 30 seconds.</source>
        <translation>Le serveur de mises à jour a cessé de répondre pendant 30 secondes.</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a file with set-id bits (&quot;%@&quot;).</source>
        <translation>La mise à jour n’a pas été installée : son archive contient un fichier avec des bits set-id (« %@ »).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a path that leads outside its folder (&quot;%@&quot;).</source>
        <translation>La mise à jour n’a pas été installée : son archive contient un chemin qui sort de son dossier (« %@ »).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds a path through a file (&quot;%@&quot;).</source>
        <translation>La mise à jour n’a pas été installée : son archive contient un chemin qui passe par un fichier (« %@ »).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds an entry that is not a plain file or folder (&quot;%@&quot;).</source>
        <translation>La mise à jour n’a pas été installée : son archive contient un élément qui n’est ni un fichier ordinaire ni un dossier (« %@ »).</translation>
    </message>
    <message>
        <source>The update was not installed: its archive holds the same path twice (&quot;%@&quot;).</source>
        <translation>La mise à jour n’a pas été installée : son archive contient deux fois le même chemin (« %@ »).</translation>
    </message>
    <message>
        <source>The update&apos;s program is not executable.</source>
        <translation>Le programme de la mise à jour n’est pas exécutable.</translation>
    </message>
    <message>
        <source>There is nothing to print.</source>
        <translation>Il n’y a rien à imprimer.</translation>
    </message>
    <message>
        <source>These items will be removed from this library and cannot be restored.</source>
        <translation>Ces éléments seront retirés de cette bibliothèque et ne pourront pas être restaurés.</translation>
    </message>
    <message>
        <source>This connection will be able to search saved clipboard text and file paths. Other connections keep their own permissions.</source>
        <translation>Cette connexion pourra rechercher dans le texte et les chemins de fichiers enregistrés du presse-papiers. Les autres connexions conservent leurs propres autorisations.</translation>
    </message>
    <message>
        <source>This copy of Quillarbor is managed by your system. Update it through your package manager.</source>
        <translation>Cette copie de Quillarbor est gérée par votre système. Mettez-la à jour avec votre gestionnaire de paquets.</translation>
    </message>
    <message>
        <source>This copy of Quillarbor was not installed from a Quillarbor release folder of your own, so it cannot replace itself. Update it through your package manager.</source>
        <translation>Cette copie de Quillarbor n’a pas été installée depuis un dossier de version de Quillarbor qui vous appartient ; elle ne peut donc pas se remplacer elle-même. Mettez-la à jour avec votre gestionnaire de paquets.</translation>
    </message>
    <message>
        <source>This document cannot be previewed: the preview engine could not be loaded.</source>
        <translation>Impossible d’afficher l’aperçu de ce document : le moteur d’aperçu n’a pas pu être chargé.</translation>
    </message>
    <message>
        <source>This grants access only to exactly matched images in the current prompt and allows copies into its current workspace. Clipboard history search remains off.</source>
        <translation>Ceci n’accorde l’accès qu’aux images exactement correspondantes du prompt actuel et autorise les copies dans son espace de travail actuel. La recherche dans l’historique du presse-papiers reste désactivée.</translation>
    </message>
    <message>
        <source>This image format cannot be uploaded without losing quality or animation. Choose another host or format.</source>
        <translation>Ce format d’image ne peut pas être mis en ligne sans perte de qualité ou d’animation. Choisissez un autre hébergeur ou un autre format.</translation>
    </message>
    <message>
        <source>This image format is not supported.</source>
        <translation>Ce format d’image n’est pas pris en charge.</translation>
    </message>
    <message>
        <source>This image is too large. Export a smaller area or separate sections.</source>
        <translation>Cette image est trop grande. Exportez une zone plus petite ou des sections séparées.</translation>
    </message>
    <message>
        <source>This image project is invalid or too large.</source>
        <translation>Ce projet d’image n’est pas valide ou est trop volumineux.</translation>
    </message>
    <message>
        <source>This revokes the local credential. Remove the copied Quillarbor configuration from your client separately. Other connections are unaffected.</source>
        <translation>Cela révoque les identifiants locaux. Retirez séparément de votre client la configuration Quillarbor copiée. Les autres connexions ne sont pas affectées.</translation>
    </message>
    <message>
        <source>This text could not be rendered, so it is shown as plain text.</source>
        <translation>Ce texte n’a pas pu être rendu ; il est donc affiché en texte brut.</translation>
    </message>
    <message>
        <source>This text is no longer in the history.</source>
        <translation>Ce texte n’est plus dans l’historique.</translation>
    </message>
    <message>
        <source>Tints</source>
        <translation>Teintes</translation>
    </message>
    <message>
        <source>Toggle Favorite</source>
        <translation>Ajouter ou retirer des favoris</translation>
    </message>
    <message>
        <source>Toggle Inspector</source>
        <translation>Afficher ou masquer l’inspecteur</translation>
    </message>
    <message>
        <source>Tool keys work on the canvas. Text fields keep normal typing.</source>
        <translation>Les touches d’outils fonctionnent sur le canevas. Les champs de texte gardent une saisie normale.</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Barre d’outils</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation>En haut à gauche</translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation>En haut à droite</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>Traduire</translation>
    </message>
    <message>
        <source>Translate Into</source>
        <translation>Traduire en</translation>
    </message>
    <message>
        <source>Translating…</source>
        <translation>Traduction…</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Traduction</translation>
    </message>
    <message>
        <source>Translation Result</source>
        <translation>Résultat de la traduction</translation>
    </message>
    <message>
        <source>Translation Service</source>
        <translation>Service de traduction</translation>
    </message>
    <message>
        <source>Translation copied to clipboard</source>
        <translation>Traduction copiée dans le presse-papiers</translation>
    </message>
    <message>
        <source>Translation failed (%d).</source>
        <translation>La traduction a échoué (%d).</translation>
    </message>
    <message>
        <source>Translation failed (%d): %@</source>
        <translation>La traduction a échoué (%d) : %@</translation>
    </message>
    <message>
        <source>Translation is not available in this version of Quillarbor.</source>
        <translation>La traduction n’est pas disponible dans cette version de Quillarbor.</translation>
    </message>
    <message>
        <source>Translucent Quick Panel</source>
        <translation>Panneau rapide translucide</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Try a different word or filter.</source>
        <translation>Essayez un autre mot ou un autre filtre.</translation>
    </message>
    <message>
        <source>Try another search or filter.</source>
        <translation>Essayez une autre recherche ou un autre filtre.</translation>
    </message>
    <message>
        <source>Turn off to capture Quillarbor windows. Capture controls are always excluded.</source>
        <translation>Désactivez pour capturer les fenêtres de Quillarbor. Les contrôles de capture sont toujours exclus.</translation>
    </message>
    <message>
        <source>Turn on the %@ extension in the X server&apos;s configuration.</source>
        <translation>Activez l’extension %@ dans la configuration du serveur X.</translation>
    </message>
    <message>
        <source>Turn on “Launch at login” in Quillarbor&apos;s General settings.</source>
        <translation>Activez « Ouvrir à la connexion » dans les paramètres généraux de Quillarbor.</translation>
    </message>
    <message>
        <source>Type shortcut</source>
        <translation>Saisissez un raccourci</translation>
    </message>
    <message>
        <source>Type to search. Tab enters results, arrow keys select, Return pastes, and Space previews. Right-click a card for its actions.</source>
        <translation>Tapez pour rechercher. Tab passe aux résultats, les flèches sélectionnent, Entrée colle et Espace affiche l’aperçu. Faites un clic droit sur une carte pour voir ses actions.</translation>
    </message>
    <message>
        <source>UU Remote</source>
        <translation>UU Remote</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Indisponible</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Undo Section</source>
        <translation>Annuler la section</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>Dégrouper</translation>
    </message>
    <message>
        <source>Universal MCP</source>
        <translation>MCP universel</translation>
    </message>
    <message>
        <source>Universal MCP · manual invocation</source>
        <translation>MCP universel · appel manuel</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Unknown App</source>
        <translation>Application inconnue</translation>
    </message>
    <message>
        <source>Unknown command %@.</source>
        <translation>Commande inconnue %@.</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Illimité</translation>
    </message>
    <message>
        <source>Unlock Annotation</source>
        <translation>Déverrouiller l’annotation</translation>
    </message>
    <message>
        <source>Unlock Pinned Images</source>
        <translation>Déverrouiller les images épinglées</translation>
    </message>
    <message>
        <source>Unlock position</source>
        <translation>Déverrouiller la position</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>Mise à jour disponible</translation>
    </message>
    <message>
        <source>Update this connection without pairing again or changing its permissions.</source>
        <translation>Mettre à jour cette connexion sans nouvel appairage ni modification de ses autorisations.</translation>
    </message>
    <message>
        <source>Updates are not available in this build of Quillarbor.</source>
        <translation>Les mises à jour ne sont pas disponibles dans cette version compilée de Quillarbor.</translation>
    </message>
    <message>
        <source>Updates are not available: the update feed address is not HTTPS.</source>
        <translation>Les mises à jour ne sont pas disponibles : l’adresse du flux de mises à jour n’est pas en HTTPS.</translation>
    </message>
    <message>
        <source>Updates are not available: this build of Quillarbor carries no update feed address or signing key.</source>
        <translation>Les mises à jour ne sont pas disponibles : cette version compilée de Quillarbor ne contient ni adresse de flux de mises à jour ni clé de signature.</translation>
    </message>
    <message>
        <source>Updates are not checked while Quillarbor runs in test mode.</source>
        <translation>Les mises à jour ne sont pas vérifiées lorsque Quillarbor s’exécute en mode test.</translation>
    </message>
    <message>
        <source>Updating image…</source>
        <translation>Mise à jour de l’image…</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Mettre en ligne</translation>
    </message>
    <message>
        <source>Upload Format</source>
        <translation>Format de mise en ligne</translation>
    </message>
    <message>
        <source>Upload History</source>
        <translation>Historique des mises en ligne</translation>
    </message>
    <message>
        <source>Upload Image</source>
        <translation>Mettre en ligne l’image</translation>
    </message>
    <message>
        <source>Upload Preferences</source>
        <translation>Options de mise en ligne</translation>
    </message>
    <message>
        <source>Upload access denied. Check your credentials and bucket permissions.</source>
        <translation>Mise en ligne refusée. Vérifiez vos identifiants et les autorisations du bucket.</translation>
    </message>
    <message>
        <source>Upload complete</source>
        <translation>Mise en ligne terminée</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>Échec de la mise en ligne</translation>
    </message>
    <message>
        <source>Upload interrupted. Check your upload history before retrying.</source>
        <translation>Mise en ligne interrompue. Vérifiez votre historique des mises en ligne avant de réessayer.</translation>
    </message>
    <message>
        <source>Upload selected images directly to your own image hosting account.</source>
        <translation>Mettre en ligne les images sélectionnées directement sur votre propre compte d’hébergement d’images.</translation>
    </message>
    <message>
        <source>Upload to</source>
        <translation>Mettre en ligne sur</translation>
    </message>
    <message>
        <source>Upload to Image Host</source>
        <translation>Mettre en ligne sur un hébergeur d’images</translation>
    </message>
    <message>
        <source>Upload to Image Host…</source>
        <translation>Mettre en ligne sur un hébergeur d’images…</translation>
    </message>
    <message>
        <source>Uploaded images will remain on the host.</source>
        <translation>Les images mises en ligne resteront chez l’hébergeur.</translation>
    </message>
    <message>
        <source>Uploaded, but the public image URL could not be verified. Check the public domain and access settings.</source>
        <translation>Mise en ligne effectuée, mais l’URL publique de l’image n’a pas pu être vérifiée. Vérifiez le domaine public et les paramètres d’accès.</translation>
    </message>
    <message>
        <source>Uploaded; check image link</source>
        <translation>Mise en ligne effectuée ; vérifiez le lien de l’image</translation>
    </message>
    <message>
        <source>Uploading…</source>
        <translation>Mise en ligne…</translation>
    </message>
    <message>
        <source>Uploads a small sample image to your host. It remains there until you delete it on the host&apos;s website.</source>
        <translation>Met en ligne une petite image d’exemple chez votre hébergeur. Elle y reste jusqu’à ce que vous la supprimiez sur le site web de l’hébergeur.</translation>
    </message>
    <message>
        <source>Usage against the current non-favorite storage limit.</source>
        <translation>Utilisation par rapport à la limite actuelle de stockage des non-favoris.</translation>
    </message>
    <message>
        <source>Usage: %@</source>
        <translation>Utilisation : %@</translation>
    </message>
    <message>
        <source>Use 0 for free sizing. Release the mouse to capture; Escape cancels.</source>
        <translation>Utilisez 0 pour une taille libre. Relâchez la souris pour capturer ; Esc pour annuler.</translation>
    </message>
    <message>
        <source>Use Copy Original Image Reference on an image, then paste into your agent. It reads only those exact originals. Full clipboard history is a separate permission.</source>
        <translation>Utilisez Copier la référence de l’image d’origine sur une image, puis collez-la dans votre agent. Il ne lit que ces originaux exacts. L’historique complet du presse-papiers est une autorisation distincte.</translation>
    </message>
    <message>
        <source>Use PNG</source>
        <translation>Utiliser le PNG</translation>
    </message>
    <message>
        <source>Use Workspace</source>
        <translation>Utiliser l’espace de travail</translation>
    </message>
    <message>
        <source>Use compact history rows</source>
        <translation>Utiliser des lignes d’historique compactes</translation>
    </message>
    <message>
        <source>Use the system appearance or keep Quillarbor light or dark.</source>
        <translation>Utiliser l’apparence du système ou garder Quillarbor en clair ou en sombre.</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Utilisations</translation>
    </message>
    <message>
        <source>Used for automatic paste and automatic scrolling. Manual copying and scrolling remain available.</source>
        <translation>Utilisée pour le collage automatique et le défilement automatique. La copie et le défilement manuels restent disponibles.</translation>
    </message>
    <message>
        <source>Used for screenshots and screen text recognition. Images are processed on this computer.</source>
        <translation>Utilisée pour les captures d’écran et la reconnaissance du texte à l’écran. Les images sont traitées sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Version %@ available</source>
        <translation>Version %@ disponible</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Vertical Position</source>
        <translation>Position verticale</translation>
    </message>
    <message>
        <source>Vibrant</source>
        <translation>Éclatant</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>Afficher l’original</translation>
    </message>
    <message>
        <source>View update %@</source>
        <translation>Voir la mise à jour %@</translation>
    </message>
    <message>
        <source>Violet Glow</source>
        <translation>Halo violet</translation>
    </message>
    <message>
        <source>Waiting for a stable overlap. Scroll slowly or pause animations.</source>
        <translation>En attente d’un chevauchement stable. Faites défiler lentement ou mettez les animations en pause.</translation>
    </message>
    <message>
        <source>Wallpaper</source>
        <translation>Fond d’écran</translation>
    </message>
    <message>
        <source>Warm Paper</source>
        <translation>Papier crème</translation>
    </message>
    <message>
        <source>Water Drop</source>
        <translation>Goutte d’eau</translation>
    </message>
    <message>
        <source>Waves</source>
        <translation>Vagues</translation>
    </message>
    <message>
        <source>WebP Compression</source>
        <translation>Compression WebP</translation>
    </message>
    <message>
        <source>When hidden, use the tray icon or shortcut. Open image editors temporarily keep Quillarbor in the task bar and the window switcher.</source>
        <translation>Lorsqu’il est masqué, utilisez l’icône de la zone de notification ou le raccourci. Les éditeurs d’images ouverts gardent temporairement Quillarbor dans la barre des tâches et le sélecteur de fenêtres.</translation>
    </message>
    <message>
        <source>When off, a new screenshot or image opens in place of the editor already on screen. Earlier images stay in Recent Images.</source>
        <translation>Lorsque cette option est désactivée, une nouvelle capture d’écran ou image s’ouvre à la place de l’éditeur déjà affiché. Les images précédentes restent dans Images récentes.</translation>
    </message>
    <message>
        <source>Where matched source files are copied for connected agents.</source>
        <translation>Emplacement où les fichiers source correspondants sont copiés pour les agents connectés.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Window Outline</source>
        <translation>Contour de la fenêtre</translation>
    </message>
    <message>
        <source>Window Shadow</source>
        <translation>Ombre de la fenêtre</translation>
    </message>
    <message>
        <source>Wood Tap</source>
        <translation>Tapotement sur bois</translation>
    </message>
    <message>
        <source>Workspace</source>
        <translation>Espace de travail</translation>
    </message>
    <message>
        <source>Workspace updated</source>
        <translation>Espace de travail mis à jour</translation>
    </message>
    <message>
        <source>X Post</source>
        <translation>Publication X</translation>
    </message>
    <message>
        <source>YouTube Thumbnail</source>
        <translation>Miniature YouTube</translation>
    </message>
    <message>
        <source>Your open screenshots were kept. Save them, then quit again.</source>
        <translation>Vos captures d’écran ouvertes ont été conservées. Enregistrez-les, puis quittez à nouveau.</translation>
    </message>
    <message>
        <source>Your text</source>
        <translation>Votre texte</translation>
    </message>
    <message>
        <source>You’re up to date!</source>
        <translation>Vous êtes à jour !</translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>Zéro Ko</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom In Canvas</source>
        <translation>Zoom avant sur le canevas</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Zoom Out Canvas</source>
        <translation>Zoom arrière sur le canevas</translation>
    </message>
    <message numerus="yes">
        <source>and %lld more</source>
        <translation>
            <numerusform>et %lld autre</numerusform>
            <numerusform>et %lld autres</numerusform>
        </translation>
    </message>
    <message>
        <source>byte</source>
        <translation>octet</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>octets</translation>
    </message>
    <message>
        <source>check the agent&apos;s connection (%@ for one JSON line);</source>
        <translation>vérifier la connexion de l’agent (%@ pour une ligne JSON) ;</translation>
    </message>
    <message>
        <source>exits with status 1 when a part is unavailable</source>
        <translation>se termine avec le code 1 si une partie est indisponible</translation>
    </message>
    <message>
        <source>it holds no picture this application reads</source>
        <translation>il ne contient aucune image que cette application sait lire</translation>
    </message>
    <message>
        <source>pair the agent with Quillarbor and install its integration</source>
        <translation>appairer l’agent avec Quillarbor et installer son intégration</translation>
    </message>
    <message>
        <source>pointer and selections</source>
        <translation>pointeur et sélections</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>quillarborctl did not finish in time.</source>
        <translation>quillarborctl n’a pas terminé à temps.</translation>
    </message>
    <message>
        <source>quillarborctl must run from the Quillarbor app bundle.</source>
        <translation>quillarborctl doit être exécuté depuis l’installation de Quillarbor.</translation>
    </message>
    <message>
        <source>reinstall the agent&apos;s integration for the helpers beside this program</source>
        <translation>réinstaller l’intégration de l’agent pour les programmes auxiliaires situés à côté de ce programme</translation>
    </message>
    <message>
        <source>remove the agent&apos;s integration</source>
        <translation>supprimer l’intégration de l’agent</translation>
    </message>
    <message>
        <source>screen layout</source>
        <translation>disposition des écrans</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>afficher ce texte</translation>
    </message>
    <message>
        <source>synthetic keys</source>
        <translation>touches synthétiques</translation>
    </message>
    <message>
        <source>the archive reader</source>
        <translation>le lecteur d’archives</translation>
    </message>
    <message>
        <source>the file is missing or not a regular file</source>
        <translation>le fichier est absent ou n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the image reader is not installed</source>
        <translation>le lecteur d’images n’est pas installé</translation>
    </message>
    <message>
        <source>the same as %@</source>
        <translation>identique à %@</translation>
    </message>
    <message>
        <source>window images</source>
        <translation>images des fenêtres</translation>
    </message>
    <message>
        <source>© Wynmora. Quillarbor keeps your history on this computer.</source>
        <translation>© Wynmora. Quillarbor conserve votre historique sur cet ordinateur.</translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
</context>
</TS>
