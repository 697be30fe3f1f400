#include "app/localization/Translations.h"

#include "app/localization/OriginalImageTexts.h"

#include <array>
#include <span>

namespace quillarbor {

namespace {

// One row per key: the key, then its text in simplified Chinese, traditional Chinese,
// Japanese, German, French, Korean, Spanish and Brazilian Portuguese.
struct Row {
    std::string_view key;
    std::array<std::string_view, 8> texts;
};

constexpr Row rows[] = {
    { "System", { "跟随系统", "跟隨系統", "システム", "System", "Système", "시스템", "Sistema", "Sistema" } },
    { "Copied",
        { "已复制", "已拷貝", "コピーしました", "Kopiert", "Copié", "복사됨", "Copiado", "Copiado" } },
    { "Copied as plain text",
        { "已复制为纯文本", "已拷貝為純文字", "プレーンテキストとしてコピーしました",
            "Als reiner Text kopiert", "Copié en texte brut", "일반 텍스트로 복사됨",
            "Copiado como texto sin formato", "Copiado como texto simples" } },
    { "Copied %lld items",
        { "已复制 %lld 项", "已拷貝 %lld 個項目", "%lld 項目をコピーしました", "%lld Objekte kopiert",
            "%lld éléments copiés", "항목 %lld개 복사됨", "%lld elementos copiados",
            "%lld itens copiados" } },
    { "and %lld more",
        { "还有 %lld 项", "還有 %lld 項", "他 %lld 件", "und %lld weitere", "et %lld de plus", "외 %lld개",
            "y %lld más", "e mais %lld" } },
    { "Copied %lld items as plain text",
        { "已将 %lld 项复制为纯文本", "已將 %lld 個項目拷貝為純文字",
            "%lld 項目をプレーンテキストとしてコピーしました", "%lld Objekte als reiner Text kopiert",
            "%lld éléments copiés en texte brut", "항목 %lld개를 일반 텍스트로 복사됨",
            "%lld elementos copiados como texto sin formato", "%lld itens copiados como texto simples" } },
    { "The item could not be placed on the clipboard.",
        { "无法将该项放到剪贴板上。", "無法將此項目放到剪貼板上。",
            "項目をクリップボードに置けませんでした。",
            "Das Objekt konnte nicht in die Zwischenablage gelegt werden.",
            "L’élément n’a pas pu être placé dans le presse-papiers.", "항목을 클립보드에 넣을 수 없습니다.",
            "No se pudo colocar el elemento en el portapapeles.",
            "Não foi possível colocar o item na área de transferência." } },
    { "This text is no longer in the history.",
        { "此文本已不在历史记录中。", "此文字已不在歷史記錄中。", "このテキストはもう履歴にありません。",
            "Dieser Text ist nicht mehr im Verlauf.", "Ce texte n’est plus dans l’historique.",
            "이 텍스트는 더 이상 기록에 없습니다.", "Este texto ya no está en el historial.",
            "Este texto não está mais no histórico." } },
    { "No local source file is available.",
        { "没有可用的本地源文件。", "沒有可用的本機來源檔案。", "ローカルのソースファイルがありません。",
            "Keine lokale Quelldatei verfügbar.", "Aucun fichier source local n’est disponible.",
            "사용 가능한 로컬 원본 파일이 없습니다.", "No hay ningún archivo de origen local disponible.",
            "Nenhum arquivo de origem local disponível." } },
    { "Original path copied",
        { "已复制原始路径", "已拷貝原始路徑", "元のパスをコピーしました", "Originalpfad kopiert",
            "Chemin d’origine copié", "원본 경로 복사됨", "Ruta original copiada",
            "Caminho original copiado" } },
    { "The path could not be placed on the clipboard.",
        { "无法将路径放到剪贴板上。", "無法將路徑放到剪貼板上。", "パスをクリップボードに置けませんでした。",
            "Der Pfad konnte nicht in die Zwischenablage gelegt werden.",
            "Le chemin n’a pas pu être placé dans le presse-papiers.", "경로를 클립보드에 넣을 수 없습니다.",
            "No se pudo colocar la ruta en el portapapeles.",
            "Não foi possível colocar o caminho na área de transferência." } },
    { "Image file copied",
        { "已复制图像文件", "已拷貝影像檔案", "画像ファイルをコピーしました", "Bilddatei kopiert",
            "Fichier image copié", "이미지 파일 복사됨", "Archivo de imagen copiado",
            "Arquivo de imagem copiado" } },
    { "No local file is available.",
        { "没有可用的本地文件。", "沒有可用的本機檔案。", "ローカルファイルがありません。",
            "Keine lokale Datei verfügbar.", "Aucun fichier local n’est disponible.",
            "사용 가능한 로컬 파일이 없습니다.", "No hay ningún archivo local disponible.",
            "Nenhum arquivo local disponível." } },
    { "The Quick Panel shortcut could not be registered. Choose another shortcut in Settings.",
        { "无法注册快速面板快捷键。请在设置中选择其他快捷键。",
            "無法註冊快速面板快速鍵。請在設定中選擇其他快速鍵。",
            "クイックパネルのショートカットを登録できませんでした。設定で別のショートカットを選択してください"
            "。",
            "Der Kurzbefehl für das Schnellfenster konnte nicht registriert werden. Wähle in den "
            "Einstellungen einen "
            "anderen Kurzbefehl.",
            "Le raccourci du panneau rapide n’a pas pu être enregistré. Choisissez un autre raccourci dans "
            "les "
            "réglages.",
            "빠른 패널 단축키를 등록할 수 없습니다. 설정에서 다른 단축키를 선택하세요.",
            "No se pudo registrar el atajo del panel rápido. Elige otro atajo en Ajustes.",
            "Não foi possível registrar o atalho do Painel Rápido. Escolha outro atalho nos Ajustes." } },
    { "The screenshot shortcut is in use. Choose another shortcut in Settings.",
        { "截图快捷键已被占用。请在设置中选择其他快捷键。", "截圖快速鍵已被佔用。請在設定中選擇其他快速鍵。",
            "スクリーンショットのショートカットは使用中です。設定で別のショートカットを選択してください。",
            "Der Bildschirmfoto-Kurzbefehl ist belegt. Wähle in den Einstellungen einen anderen Kurzbefehl.",
            "Le raccourci de capture d’écran est déjà utilisé. Choisissez un autre raccourci dans les "
            "réglages.",
            "스크린샷 단축키가 사용 중입니다. 설정에서 다른 단축키를 선택하세요.",
            "El atajo de captura de pantalla está en uso. Elige otro atajo en Ajustes.",
            "O atalho de captura de tela está em uso. Escolha outro atalho nos Ajustes." } },
    { "The selected shortcut could not be registered.",
        { "无法注册所选快捷键。", "無法註冊所選的快速鍵。", "選択したショートカットを登録できませんでした。",
            "Der gewählte Kurzbefehl konnte nicht registriert werden.",
            "Le raccourci sélectionné n’a pas pu être enregistré.", "선택한 단축키를 등록할 수 없습니다.",
            "No se pudo registrar el atajo seleccionado.",
            "Não foi possível registrar o atalho selecionado." } },
    { "No full-quality image file is available.",
        { "没有可用的全质量图像文件。", "沒有可用的全畫質影像檔案。", "フル画質の画像ファイルがありません。",
            "Keine Bilddatei in voller Qualität verfügbar.",
            "Aucun fichier image en pleine qualité n’est disponible.", "원본 화질의 이미지 파일이 없습니다.",
            "No hay ningún archivo de imagen con calidad completa disponible.",
            "Nenhum arquivo de imagem em qualidade total disponível." } },
    { "Original image references copied",
        { "已复制原始图像引用", "已拷貝原始影像參照", "元画像の参照をコピーしました",
            "Verweise auf Originalbilder kopiert", "Références aux images d’origine copiées",
            "원본 이미지 참조 복사됨", "Referencias a imágenes originales copiadas",
            "Referências às imagens originais copiadas" } },
    { "Zero KB", { "零 KB", "零 KB", "ゼロ KB", "Null KB", "Zéro Ko", "0KB", "Cero KB", "Zero KB" } },
    { "byte", { "字节", "位元組", "バイト", "Byte", "octet", "바이트", "byte", "byte" } },
    { "bytes", { "字节", "位元組", "バイト", "Byte", "octets", "바이트", "bytes", "bytes" } },
    { "Open Quick Panel",
        { "打开快速面板", "打開快速面板", "クイックパネルを開く", "Schnellfenster öffnen",
            "Ouvrir le panneau rapide", "빠른 패널 열기", "Abrir panel rápido", "Abrir Painel Rápido" } },
    { "Paste Selection",
        { "粘贴所选内容", "貼上所選內容", "選択項目をペースト", "Auswahl einsetzen", "Coller la sélection",
            "선택 항목 붙여넣기", "Pegar selección", "Colar seleção" } },
    { "Preview",
        { "预览", "預覽", "プレビュー", "Vorschau", "Aperçu", "미리보기", "Vista previa",
            "Pré-visualizar" } },
    { "Custom Agent",
        { "自定义代理", "自訂代理程式", "カスタムエージェント", "Eigener Agent", "Agent personnalisé",
            "사용자 지정 에이전트", "Agente personalizado", "Agente personalizado" } },
    { "Prompt Hook + MCP",
        { "提示钩子 + MCP", "提示掛鉤 + MCP", "プロンプトフック + MCP", "Prompt-Hook + MCP",
            "Hook de prompt + MCP", "프롬프트 훅 + MCP", "Hook de prompt + MCP", "Hook de prompt + MCP" } },
    { "Original image references + MCP",
        { "原始图像引用 + MCP", "原始影像參照 + MCP", "元画像の参照 + MCP",
            "Verweise auf Originalbilder + MCP", "Références aux images d’origine + MCP",
            "원본 이미지 참조 + MCP", "Referencias a imágenes originales + MCP",
            "Referências às imagens originais + MCP" } },
    { "Universal MCP \u00B7 manual invocation",
        { "通用 MCP \u00B7 手动调用", "通用 MCP \u00B7 手動呼叫", "汎用 MCP \u00B7 手動で呼び出し",
            "Universelles MCP \u00B7 manueller Aufruf", "MCP universel \u00B7 appel manuel",
            "범용 MCP \u00B7 수동 호출", "MCP universal \u00B7 invocación manual",
            "MCP universal \u00B7 invocação manual" } },
    // The reference texts, which an agent reads in its prompt. The pasteboard reader knows them
    // in every language here, so a text copied before the interface language changed still is one.
    { originalImagesHeader,
        { "Quillarbor 原始图片（完整画质）：", "Quillarbor 原始圖片（完整畫質）：",
            "Quillarbor の元画像（フル画質）：",
            "Quillarbor-Originalbilder (volle Qualität):", "Images d’origine Quillarbor (qualité maximale) :",
            "Quillarbor 원본 이미지(원본 화질):", "Imágenes originales de Quillarbor (calidad completa):",
            "Imagens originais do Quillarbor (qualidade total):" } },
    { originalImagesFooter,
        { "请通过 Quillarbor 在当前工作区读取这些原始图片。",
            "請透過 Quillarbor 在目前的工作區讀取這些原始圖片。",
            "現在のワークスペースで Quillarbor を使ってこれらの元画像を読み込んでください。",
            "Lies diese Originalbilder mit Quillarbor im aktuellen Arbeitsbereich.",
            "Lisez ces images d’origine avec Quillarbor dans l’espace de travail actuel.",
            "현재 작업 공간에서 Quillarbor로 이 원본 이미지를 읽으세요.",
            "Lee estas imágenes originales con Quillarbor en el espacio de trabajo actual.",
            "Leia estas imagens originais com o Quillarbor no espaço de trabalho atual." } },
    { editedImageHeader,
        { "Quillarbor 编辑后的图片（完整画质）：", "Quillarbor 編輯後的圖片（完整畫質）：",
            "Quillarbor の編集済み画像（フル画質）：", "Bearbeitetes Quillarbor-Bild (volle Qualität):",
            "Image modifiée Quillarbor (qualité maximale) :", "Quillarbor 편집된 이미지(원본 화질):",
            "Imagen editada de Quillarbor (calidad completa):",
            "Imagem editada do Quillarbor (qualidade total):" } },
    { editedImageFooter,
        { "请通过 Quillarbor 在当前工作区读取这张编辑后的图片。",
            "請透過 Quillarbor 在目前的工作區讀取這張編輯後的圖片。",
            "現在のワークスペースで Quillarbor を使ってこの編集済み画像を読み込んでください。",
            "Lies dieses bearbeitete Bild mit Quillarbor im aktuellen Arbeitsbereich.",
            "Lisez cette image modifiée avec Quillarbor dans l’espace de travail actuel.",
            "현재 작업 공간에서 Quillarbor로 이 편집된 이미지를 읽으세요.",
            "Lee esta imagen editada con Quillarbor en el espacio de trabajo actual.",
            "Leia esta imagem editada com o Quillarbor no espaço de trabalho atual." } },
};

constexpr std::array<AppLanguage, 8> columns {
    AppLanguage::simplifiedChinese,
    AppLanguage::traditionalChinese,
    AppLanguage::japanese,
    AppLanguage::german,
    AppLanguage::french,
    AppLanguage::korean,
    AppLanguage::spanish,
    AppLanguage::brazilianPortuguese,
};

#include "app/localization/SettingsTranslations.inc"
#include "app/localization/ShelfTranslations.inc"

using Table = std::unordered_map<std::string_view, std::string_view>;

std::array<Table, 8> buildTables()
{
    std::array<Table, 8> tables;
    for (const auto& group :
        { std::span<const Row>(rows), std::span<const Row>(settingsRows), std::span<const Row>(shelfRows) }) {
        for (const Row& row : group) {
            for (std::size_t column = 0; column < columns.size(); ++column) {
                tables[column].emplace(row.key, row.texts[column]);
            }
        }
    }
    return tables;
}

} // namespace

const Table& translationTable(AppLanguage language)
{
    static const std::array<Table, 8> tables = buildTables();
    static const Table empty;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (columns[column] == language) {
            return tables[column];
        }
    }
    return empty;
}

} // namespace quillarbor
