#include "app/shell/Translations.h"

#include <array>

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

using Table = std::unordered_map<std::string_view, std::string_view>;

std::array<Table, 8> buildTables()
{
    std::array<Table, 8> tables;
    for (const Row& row : rows) {
        for (std::size_t column = 0; column < columns.size(); ++column) {
            tables[column].emplace(row.key, row.texts[column]);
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
