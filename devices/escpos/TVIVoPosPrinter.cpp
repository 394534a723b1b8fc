/*
 * Turns tagged text into the bytes of a receipt printer and sends them to its port. Queued lines
 * are joined, encoded, stripped of their tags by translation and passed to EnviarStringDevice; raw
 * commands take the same last step after the queue has been printed, so paper order follows call
 * order. The model object behind m_posPrinter supplies the command bytes, while this component
 * keeps the state that tags change, such as FonteStatus, Alinhamento and the Config settings. With
 * ControlePorta on, the port is closed after a send; with it off, Ativar must come before
 * Imprimir.
 */
#include "devices/escpos/TVIVoPosPrinter.h"

#include "core/util/TextFile.h"
#include "core/util/TextFold.h"
#include "core/util/VendrixHome.h"
#include "devices/escpos/CodePages.h"
#include "devices/escpos/ImagemRaster.h"
#include "devices/escpos/ModelosPosPrinter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

using namespace Qt::StringLiterals;

namespace vx::devices {

namespace {

// Pause after a cut or a drawer pulse, so the mechanism finishes before
// the next command arrives.
constexpr ulong EsperaMecanicaMs = 500;

// One entry of the tag table that the constructor registers with the tag processor.
struct DefinicaoDeTag
{
    const char *nome;
    const char16_t *ajuda;
    // True for a tag that encloses content and is handled by traduzirTagBloco. Styles are false
    // although they come in pairs, because switching on and switching off are two separate tags
    // that traduzirTag handles one at a time.
    bool bloco;
};

// Every tag in the order the component registers (and lists) them.
constexpr DefinicaoDeTag DefinicoesDeTags[] = {
    {"<e>", u"Liga Expandido", false},
    {"</e>", u"Desliga Expandido", false},
    {"<a>", u"Liga Altura Dupla", false},
    {"</a>", u"Desliga Altura Dupla", false},
    {"<n>", u"Liga Negrito", false},
    {"</n>", u"Desliga Negrito", false},
    {"<s>", u"Liga Sublinhado", false},
    {"</s>", u"Desliga Sublinhado", false},
    {"<c>", u"Liga Condensado", false},
    {"</c>", u"Desliga Condensado", false},
    {"<i>", u"Liga Italico", false},
    {"</i>", u"Desliga Italico", false},
    {"</fn>", u"Fonte Normal", false},
    {"</fa>", u"Liga Fonte Tipo A (normal)", false},
    {"</fb>", u"Liga Fonte Tipo B (condensada)", false},
    {"<in>", u"Liga Fonte Invertida (Fundo Preto)", false},
    {"</in>", u"Desliga Fonte Invertida", false},
    {"</ae>", u"Liga Alinhamento a Esquerda", false},
    {"</ce>", u"Liga Alinhamento ao Centro", false},
    {"</ad>", u"Liga Alinhamento a Direita", false},
    {"</linha_simples>", u"Imprime Linha Simples", false},
    {"</linha_dupla>", u"Imprime Linha Dupla", false},
    {"</pular_linhas>", u"Pula N Linhas de acordo com propriedade do componente", false},
    {"</logo>", u"Imprime Logotipo já gravado na Impressora (use utilitário do fabricante)", false},
    {"</corte>", u"Efetua Corte, conforme configuração de \"TipoCorte\"", false},
    {"</corte_parcial>", u"Efetua Corte Parcial no Papel (não disponivel em alguns modelos)", false},
    {"</corte_total>", u"Efetua Corte Total no papel", false},
    {"</abre_gaveta>", u"Aciona a abertura da Gaveta de Dinheiro", false},
    {"</beep>", u"Emite um Beep na Impressora (não disponivel em alguns modelos)", false},
    {"</zera>", u"Reseta as configurações de Fonte Alinhamento.<LF>Ajusta Página de Código e Espaço entre Linhas", false},
    {"</lf>", u"Pula para a próxima linha", false},
    {"</cr>", u"Retorna para o Inicio da Linha", false},
    {"</reset>", u"Reseta as configurações de Fonte Alinhamento", false},
    {"</ff>", u"", false},
    {"<ad>", u"Texto Alinhado a Direita", true},
    {"<ae>", u"Texto Alinhado a Esquerda", true},
    {"<ce>", u"Texto Centralizado", true},
    {"<ean8>", u"Cod.Barras EAN8 - 7 numeros e 1 dig.verificador", true},
    {"<ean13>", u"Cod.Barras EAN13 - 12 numeros e 1 dig.verificador", true},
    {"<std>", u"Cod.Barras \"Standard 2 of 5\" - apenas números, tamanho livre", true},
    {"<inter>", u"Cod.Barras \"Interleaved 2 of 5\" - apenas números, tamanho PAR", true},
    {"<code11>", u"Cod.Barras Code11 - apenas números, tamanho livre", true},
    {"<code39>", u"Cod.Barras Code39 - Aceita: 0..9,A..Z, ,$,%,*,+,-,.,/, tamanho livre", true},
    {"<code93>", u"Cod.Barras Code93 - Aceita: 0..9,A..Z,-,., ,$,/,+,%, tamanho livre", true},
    {"<code128>", u"Cod.Barras Code128 - Todos os caracteres ASCII, tamanho livre", true},
    {"<upca>", u"Cod.Barras UPCA - 11 numeros e 1 dig.verificador", true},
    {"<upce>", u"Cod.Barras UPCE - 11 numeros e 1 dig.verificador", true},
    {"<codabar>", u"Cod.Barras CodaBar - Aceita: 0..9,A..D,a..d,$,+,-,.,/,:, tamanho livre", true},
    {"<msi>", u"Cod.Barra MSI - Apenas números, 1 dígito verificador", true},
    {"<code128a>", u"Cod.Barras Code128 - Subtipo A", true},
    {"<code128b>", u"Cod.Barras Code128 - Subtipo B (padrão) = <code128>", true},
    {"<code128c>", u"Cod.Barras Code128 - Subtipo C (informar valores em BCD)", true},
    {"<qrcode>", u"Cod.Barras QrCode", true},
    {"<abre_gaveta>", u"Abertura de Gaveta Específica (1 ou 2)", true},
    {"<barra_mostrar>", u"Configura se deve exibir conteudo abaixo do Cod.Barras: 0-NAO; 1-SIM", true},
    {"<barra_largura>", u"Configura a Largura das Barras do Cod.Barras: 0 a 5. (0=default)", true},
    {"<barra_altura>", u"Configura a Altura do Cod.Barras: 0 a 255. (0=default)", true},
    {"<qrcode>", u"Imprime QRCode de acordo com \"ConfigQRCode\"", true},
    {"<qrcode_tipo>", u"Configura o Tipo de QRCode: 1,2", true},
    {"<qrcode_largura>", u"Configura a Largura do QRCode: 1 a 16", true},
    {"<qrcode_error>", u"Configura o Error Level do QRCode: 0 a 3", true},
    {"<bmp>", u"Imprime Imagem BMP monocromática. Conteúdo pode ser: Path da Imagem, Stream em Base64 ou AscII Art (0 e 1)", true},
    {"<mp>", u"Liga Modo de Impressão em Página (em memória)", false},
    {"</mp>", u"Desliga Modo de Impressão Página (em memória)", false},
    {"</mp_imprimir>", u"Comanda a Impressão da Página na memória", false},
    {"<mp_direcao>", u"Direção Texto no Modo Página: 0-Esquerda/Direita, 1-Topo/Baixo, 2-Direita/Esquerda, 3-Baixo/Topo", true},
    {"<mp_esquerda>", u"Posição Inicial Horizontal Modo Página (Esquerda)", true},
    {"<mp_topo>", u"Posição Inicial Vertical Modo Página (Topo)", true},
    {"<mp_largura>", u"Largura da Região no Modo Página", true},
    {"<mp_altura>", u"Altura da Região no Modo Página", true},
    {"<mp_espaco>", u"Espaço entre Linhas na Região no Modo Página", true},
    {"</mp_configurar>", u"Envia a configuração de Coordenadas da Região e direção do Modo Página", false},
    {"<mp_pos>", u"Define Posição X,Y no Modo Página", true},
    {"<logo_imprimir>", u"Configura a Impressão ou não do Logo Tipo: 0-NÃO, 1-SIM (default = 1)", true},
    {"<logo_kc1>", u"Configura a posição KC1 do Logo a ser impresso. Ex: 0=48", true},
    {"<logo_kc2>", u"Configura a posição KC2 do Logo a ser impresso. Ex: 1=49", true},
    {"<logo_fatorx>", u"Configura o aumento Horizontal do Logo, de 1 a 4", true},
    {"<logo_fatory>", u"Configura o aumento Vertical do Logo, de 1 a 4", true},
    {"<ignorar_tags>", u"Ignora todas as Tags contidas no Bloco", true},
};

// Writes valor only when the whole trimmed text is a number. Callers rely on this: they put the
// default or the current setting in valor first, and a malformed tag content then leaves it as it
// was.
bool lerInteiro(const QByteArray &texto, int &valor)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (ok)
        valor = v;
    return ok;
}

// Accepts true and false in either case, or a number where anything but 0 means true: "2" gives
// true, "0" gives false. Other text returns false and leaves valor untouched.
bool lerBooleano(const QByteArray &texto, bool &valor)
{
    const QByteArray t = texto.trimmed().toLower();
    if (t == "true") {
        valor = true;
        return true;
    }
    if (t == "false") {
        valor = false;
        return true;
    }
    int n = 0;
    if (!lerInteiro(t, n))
        return false;
    valor = n != 0;
    return true;
}

// The image folder of the home: the only place "<bmp>" and logos read from.
QString pastaDeImagens() { return QDir::cleanPath(VendrixHome::file(u"imagens"_s)); }

// The file of an image name, or empty when it lies outside the image folder.
QString arquivoDeImagem(const QString &nome)
{
    QString n = nome.trimmed();
    // Backslashes become slashes before the path is cleaned, so that "..\x.bmp" is resolved as a
    // step up on every platform and then fails the folder comparison below.
    n.replace(u'\\', u'/');
    if (n.isEmpty())
        return {};
    const QString pasta = pastaDeImagens();
    QString caminho = QDir::isAbsolutePath(n) ? QDir::cleanPath(n) : QDir::cleanPath(pasta + u'/' + n);
    const QFileInfo info(caminho);
    // An existing file is compared by its real path, so a link inside the folder that points
    // elsewhere is refused. A file that does not exist keeps its cleaned path and can still be
    // returned.
    if (info.exists())
        caminho = info.canonicalFilePath();
    // The folder is resolved the same way as the file; otherwise a home reached through a link
    // would never match its own images.
    const QString pastaReal = QFileInfo(pasta).exists() ? QFileInfo(pasta).canonicalFilePath() : pasta;
    // The slash belongs to the comparison: without it a sibling folder such as "imagens2" would
    // pass as being inside "imagens".
    if (!caminho.startsWith(pastaReal + u'/'))
        return {};
    return caminho;
}

// Latin-1 maps each byte to exactly one character, so command bytes of any value survive the trip
// into log lines and comparisons.
QString comoTexto(const QByteArray &b) { return QString::fromLatin1(b); }

} // namespace

// ------------------------------------------------------------------ buffer

void TBufferDeLinhas::Add(const QString &linha)
{
    // The line is stored before OnChange runs, because the handler may print and empty the buffer
    // at once and the new line has to be part of that print.
    m_linhas.append(linha);
    if (OnChange)
        OnChange();
}

// Replaces the whole content and notifies once, however many lines the text has.
void TBufferDeLinhas::setText(const QString &texto)
{
    QString t = texto;
    // Pairs are reduced first, so CR LF counts as one break and not as two.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    // One final break ends the last line instead of opening another: "a\r\nb\n" gives the two
    // lines "a" and "b".
    if (t.endsWith(u'\n'))
        t.chop(1);
    // Splitting an empty string yields one empty line, hence the separate case: an empty text
    // gives no lines, while a text of a single break gives one blank line.
    m_linhas = t.isEmpty() && texto.isEmpty() ? QStringList() : t.split(u'\n');
    if (OnChange)
        OnChange();
}

void TBufferDeLinhas::Clear()
{
    m_linhas.clear();
    if (OnChange)
        OnChange();
}

// Makes document text printable as written: "<" becomes the escape that Imprimir's decoding turns
// back, so no tag can start in it. Control characters, line breaks and tabs included, become
// spaces, so text of several lines has to be split before it comes here.
QString EscaparTexto(const QString &texto)
{
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 32 || u == 127 || (u >= 0x80 && u <= 0x9F))
            out += u' ';
        else if (u == u'<')
            out += QLatin1String(TagMenorQue);
        else
            out += c;
    }
    return out;
}

// ------------------------------------------------------------------ component

TVIVoPosPrinter::TVIVoPosPrinter()
{
    m_device.Nome = u"VIVoDevice"_s;
    m_device.TimeOutMilissegundos = 300;
    m_device.HardwareType = TVIVoDeviceHardwareType::htPOSPrinter;
    // Registration follows the table, and RetornarTags later lists the tags in the order the
    // processor keeps them.
    for (const DefinicaoDeTag &d : DefinicoesDeTags)
        m_tags.Tags.Add(d.nome, QString::fromUtf16(d.ajuda), d.bloco);
    // These callbacks capture this and look m_posPrinter up when they run, so they follow a later
    // change of model without being set again. They hold only as long as the object stays at its
    // address.
    m_tags.OnTraduzirTag = [this](const QByteArray &tag) { return traduzirTag(tag); };
    m_tags.OnTraduzirTagBloco = [this](const QByteArray &tag, const QByteArray &c) { return traduzirTagBloco(tag, c); };
    m_tags.OnAdicionarBlocoResposta = [this](const QByteArray &c) { m_posPrinter->AdicionarBlocoResposta(c); };
    Buffer.OnChange = [this] { bufferMudou(); };
    criarModelo();
}

// Desativar writes to the log and closes the port, and either may throw. An exception leaving a
// destructor would end the program, so it stops here.
TVIVoPosPrinter::~TVIVoPosPrinter()
{
    try {
        Desativar();
    } catch (...) {
        // the port is released with the device either way
    }
}

// Models created here are owned through m_proprio, and m_posPrinter is the pointer the rest of the
// code uses. An external model is held by m_posPrinter alone and is not owned.
void TVIVoPosPrinter::criarModelo()
{
    m_proprio = CriarComandos(m_modelo, this);
    m_posPrinter = m_proprio.get();
}

void TVIVoPosPrinter::setModelo(TVIVoPosPrinterModelo modelo)
{
    if (modelo == m_modelo)
        return;
    // The component is deactivated while the old model is still in place; the next Ativar
    // configures the new one.
    if (m_ativo)
        Desativar();
    GravarLog(u"SetModelo(%1)"_s.arg(NomeDoModelo(modelo)));
    // Checked before m_modelo changes, so a refused switch keeps the previous model, although the
    // component may already have been deactivated.
    if (modelo == TVIVoPosPrinterModelo::ppExterno && !m_modeloExterno)
        throw EPosPrinterException(u"Nenhum Modelo Externo atribuído"_s);
    m_modelo = modelo;
    if (modelo == TVIVoPosPrinterModelo::ppExterno) {
        m_proprio.reset();
        m_posPrinter = m_modeloExterno;
    } else {
        criarModelo();
    }
}

// Installs a model supplied by the caller, who must keep it alive while it is in use. A null
// pointer goes back to the plain text model.
void TVIVoPosPrinter::setModeloExterno(TVIVoPosPrinterClass *modelo)
{
    if (modelo == m_modeloExterno)
        return;
    GravarLog(u"SetModeloExterno()"_s);
    m_modeloExterno = modelo;
    if (!modelo) {
        setModelo(TVIVoPosPrinterModelo::ppTexto);
        // setModelo returns early when the text model was already selected, so the pointer is
        // tested separately to make sure a model exists.
        if (m_posPrinter == nullptr)
            criarModelo();
        return;
    }
    if (m_ativo)
        Desativar();
    m_proprio.reset();
    m_posPrinter = modelo;
    // The model receives its owner before Configurar runs, since configuring may need the
    // component.
    modelo->setPosPrinter(this);
    m_modelo = TVIVoPosPrinterModelo::ppExterno;
    modelo->Configurar();
}

// The ratio is the width of a condensed character against a normal one, and the fraction is
// dropped: 48 normal columns at a ratio of 0.75 give 64, and at 0.7 give 68 rather than 68.57.
int TVIVoPosPrinter::ColunasFonteCondensada() const
{
    return int(ColunasFonteNormal / m_posPrinter->RazaoColunaFonte.Condensada);
}

// Same division with the wide font: 48 normal columns at a ratio of 2 leave 24.
int TVIVoPosPrinter::ColunasFonteExpandida() const
{
    return int(ColunasFonteNormal / m_posPrinter->RazaoColunaFonte.Expandida);
}

// Line width in the font now in force. It follows FonteStatus, so the same rule line or aligned
// block comes out longer or shorter depending on the style tags before it. Condensed is tested
// first and wins when both styles are on.
int TVIVoPosPrinter::Colunas() const
{
    if (FonteStatus.contem(ftCondensado))
        return ColunasFonteCondensada();
    if (FonteStatus.contem(ftExpandido))
        return ColunasFonteExpandida();
    return ColunasFonteNormal;
}

// ------------------------------------------------------------------ log

void TVIVoPosPrinter::GravarLog(const QString &AString, bool Traduz, bool AdicionaTempo)
{
    QString linha = Traduz ? NomearControles(AString) : AString;
    bool tratado = false;
    // The handler sees the line before the time is added, and setting tratado keeps the line out
    // of the file.
    if (OnGravarLog)
        OnGravarLog(linha, tratado);
    if (tratado || ArqLOG.trimmed().isEmpty())
        return;
    if (AdicionaTempo)
        linha = u"-- "_s + QDateTime::currentDateTime().toString(u"dd/MM HH:mm:ss:zzz"_s) +
                u" - "_s + linha;
    // A relative log name is placed under the application's home and not under the current working
    // directory.
    const QString arquivo = QDir::isAbsolutePath(ArqLOG) ? ArqLOG : VendrixHome::file(ArqLOG);
    try {
        TextFile::append(arquivo, (linha + u"\r\n"_s).toUtf8());
    } catch (const std::exception &) {
        // a log that cannot be written must not stop the print
    }
}

// ------------------------------------------------------------------ lifecycle

void TVIVoPosPrinter::Ativar()
{
    // A second call does nothing, so the status and information readers can call this without
    // knowing the current state.
    if (m_ativo)
        return;
    const QString traco(80, u'-');
    const QString crlf = u"\r\n"_s;
    QString bloco = crlf + traco + crlf + u"ATIVAR - "_s +
                    QDateTime::currentDateTime().toString(u"dd/MM/yy HH:mm:ss:zzz"_s) + crlf +
                    u"  - Modelo.: "_s + m_posPrinter->ModeloStr + crlf + u"  - TimeOut: "_s +
                    QString::number(m_device.TimeOutMilissegundos) + u" milissegundos"_s + crlf +
                    u"  - Porta..: "_s + m_device.Porta() + crlf + u"  - Tipo...: "_s +
                    NomeDoTipo(m_device.DeviceType()).mid(2);
    if (m_device.IsSerialPort())
        bloco += crlf + u"  - Params.: "_s + m_device.DeviceToString();
    GravarLog(bloco + crlf + traco + crlf, false, false);

    // On these port types the device is asked what it is before the port is activated. A hardware
    // type that comes after htPOSPrinter in the enumeration is refused as not being a printer.
    if (m_device.DeviceType() == TVIVoDeviceType::dtUSB || m_device.DeviceType() == TVIVoDeviceType::dtHook) {
        TVIVoDeviceHardwareType tipo;
        int modelo = 0;
        m_device.DetectarTipoEProtocoloDispositivoUSB(tipo, modelo);
        if (int(tipo) > int(TVIVoDeviceHardwareType::htPOSPrinter))
            throw EPosPrinterException(
                u"Porta: %1 não está conectada a uma Impressora"_s.arg(m_device.Porta()));
        // A detected model replaces the configured one, except when the caller supplied an
        // external model. m_ativo is still false here, so setModelo does not try to deactivate
        // halfway through this method.
        if (modelo > 0 && m_modelo != TVIVoPosPrinterModelo::ppExterno)
            setModelo(TVIVoPosPrinterModelo(modelo));
    }
    m_device.Ativar();
    // Set only after the port has opened, so a failed opening leaves the component inactive and
    // Ativar can be called again.
    m_ativo = true;
    m_posPrinter->Configurar();
    // Another printer may be on the port now, so the initialisation goes out again with the next
    // send and the capabilities are forgotten. For them -2 means not asked yet and -1 means the
    // port cannot be read.
    Inicializada = false;
    m_temGuilhotina = m_temCheque = m_temAutenticacao = m_temMICR = -2;
}

void TVIVoPosPrinter::Desativar()
{
    if (!m_ativo)
        return;
    const QString traco(80, u'-');
    const QString crlf = u"\r\n"_s;
    GravarLog(crlf + traco + crlf + u"DESATIVAR - "_s +
                  QDateTime::currentDateTime().toString(u"dd/MM/yy HH:mm:ss:zzz"_s) + crlf + traco + crlf,
              false, false);
    // The state is cleared before the port is closed, so the component counts as inactive even
    // when closing throws.
    m_ativo = false;
    Inicializada = false;
    m_temGuilhotina = m_temCheque = m_temAutenticacao = m_temMICR = -2;
    m_device.Desativar();
}

// File, parallel and raw spool ports are treated as write-only. Queries test this first instead of
// waiting for an answer that cannot come.
bool TVIVoPosPrinter::PodeLerDaPorta() const
{
    switch (m_device.DeviceType()) {
    case TVIVoDeviceType::dtFile:
    case TVIVoDeviceType::dtParallel:
    case TVIVoDeviceType::dtRawSpool:
        return false;
    default:
        return true;
    }
}

// ------------------------------------------------------------------ printing

QByteArray TVIVoPosPrinter::CodificarPaginaDeCodigo(const QString &texto) const
{
    return CodificarTexto(texto, PaginaDeCodigo);
}

// Runs after every change of the buffer and prints it once it holds more than LinhasBuffer lines:
// with a limit of 10, the eleventh line sends all eleven. A limit of 0 or less turns this off.
// m_esvaziando stops it while the component itself is changing the buffer.
void TVIVoPosPrinter::bufferMudou()
{
    if (m_esvaziando || LinhasBuffer <= 0 || Buffer.Count() <= LinhasBuffer)
        return;
    GravarLog(u"Esvaziando Buffer: %1 linhas"_s.arg(Buffer.Count()));
    Imprimir();
}

// Prints the queued lines followed by AString. Tags are translated once and the resulting bytes
// are sent Copias times, so a tag that changes a setting acts once and not once per copy. With
// Copias at 0 nothing is sent, yet the buffer has been emptied.
void TVIVoPosPrinter::Imprimir(const QString &AString, bool PulaLinha, bool DecodificarTags, bool CodificarPagina,
                               int Copias)
{
    const QByteArray pulo = m_posPrinter->Cmd.PuloDeLinha;
    QString texto;
    {
        // The buffer is taken (and emptied) whatever happens next.
        m_esvaziando = true;
        const QStringList linhas = Buffer.Linhas();
        Buffer.Clear();
        m_esvaziando = false;
        // With ControlePorta off the caller decides when the printer is active, so printing while
        // inactive is an error. With it on, activation happens here on demand.
        if (!ControlePorta && !m_ativo)
            throw EPosPrinterException(u"Não está Ativo"_s);
        if (!m_ativo)
            Ativar();
        if (VerificarImpressora) {
            // The component is already active at this point, so the status reader leaves it
            // active. A write-only port answers only stApenasEscrita, which matches none of the
            // failures below, and the print goes ahead.
            const TVIVoPosPrinterStatus s = LerStatusImpressora(1);
            // The first match names the failure: an open cover that also reports missing paper is
            // announced as the open cover.
            QString falha;
            if (s.contem(stTampaAberta))
                falha = u"com Tampa Aberta"_s;
            else if (s.contem(stSemPapel))
                falha = u"Sem Papel"_s;
            else if (s.contem(stOffLine))
                falha = u"Desligada"_s;
            else if (s.contem(stErro))
                falha = u"em Erro"_s;
            if (!falha.isEmpty())
                throw EPosPrinterException(u"Impressora "_s + falha);
        }
        // Breaks stand between queued lines only. Lines "a" and "b" with AString "c" print "a", a
        // break, then "bc"; PulaLinha adds the break at the very end.
        texto = linhas.join(comoTexto(pulo)) + AString;
    }

    GravarLog(u"Imprimir, Copias:%1, DecodificarTags:%2, TraduzirTags:%3"_s
                  .arg(Copias)
                  .arg(DecodificarTags ? u"SIM"_s : u"NAO"_s,
                       TraduzirTags() ? u"SIM"_s : u"NAO"_s));
    GravarLog(texto, true);

    // Encoding and line breaks are settled before the tags become commands. Commands are binary
    // and may contain the values of CR, LF or accented letters, which must reach the printer
    // unchanged.
    QByteArray bytes = CodificarPagina ? CodificarPaginaDeCodigo(texto) : TextoAnsi(texto);
    if (pulo != "\r\n")
        bytes.replace("\r\n", pulo);
    if (pulo != "\r")
        bytes.replace("\r", pulo);
    if (pulo != "\n")
        bytes.replace("\n", pulo);
    if (PulaLinha)
        bytes += pulo;
    if (DecodificarTags) {
        m_posPrinter->AntesDecodificar(bytes);
        bytes = m_tags.DecodificarTagsFormatacao(bytes);
        m_posPrinter->DepoisDecodificar(bytes);
    } else {
        // Text escaped by EscaparTexto still holds the escape for "<". Without tag decoding it has
        // to be undone here, or the escape itself would be printed.
        bytes = TVIVoTagProcessor::DesfazerEscapes(bytes);
    }
    for (int i = 0; i < Copias; ++i)
        EnviarStringDevice(bytes);
}

void TVIVoPosPrinter::ImprimirLinha(const QString &AString) { Imprimir(AString, true, true, true, 1); }

// Sends raw command bytes, with no encoding and no tag translation. Waiting lines are printed
// first; otherwise a cut or a drawer pulse would overtake the text queued before it.
void TVIVoPosPrinter::ImprimirCmd(const QByteArray &AString)
{
    if (Buffer.Count() > 0)
        Imprimir();
    EnviarStringDevice(AString);
}

// The step that prints and raw commands go through on their way to the device. It opens the port
// if needed, puts the initialisation in front when it is due, offers the bytes to
// OnEnviarStringDevice and then writes them.
void TVIVoPosPrinter::EnviarStringDevice(QByteArray AString)
{
    if (AString.isEmpty())
        return;
    // The device can be closed while the component counts as active, because ControlePorta
    // releases the port after a send without touching m_ativo.
    if (!m_device.Ativo()) {
        GravarLog(u"Ativando a porta: "_s + m_device.Porta());
        m_device.Ativar();
    }
    // Closes the port on every way out of the method: normal end, bytes taken by the handler, or
    // an exception from the write. It is created after the opening, so a failed opening has
    // nothing to close.
    struct FecharPorta
    {
        TVIVoPosPrinter &p;
        ~FecharPorta()
        {
            if (!p.ControlePorta)
                return;
            p.GravarLog(u"Desativando a porta: "_s + p.m_device.Porta());
            // The destructor may run while an exception from the write is already on its way, and
            // a second one would end the program.
            try {
                p.m_device.Desativar();
            } catch (...) {
            }
            // Once a port that is not serial has been closed, the next send initialises the
            // printer again. A serial port keeps the flag.
            if (!p.m_device.IsSerialPort())
                p.Inicializada = false;
        }
    } fechar{*this};

    if (!Inicializada) {
        const QByteArray inicializa = m_posPrinter->ComandoInicializa();
        // Bytes that already carry the initialisation, as those from Inicializar or from the zera
        // tag do, only set the flag, so the command is not sent twice.
        if (inicializa.isEmpty() || AString.contains(inicializa)) {
            // A lone Zera is sent without the prefix and leaves the flag off. It would wipe out an
            // initialisation placed before it, so that one waits for the following send.
            Inicializada = true;
        } else if (AString != m_posPrinter->Cmd.Zera) {
            GravarLog(u"EnviarStringDevice - Inicializando: "_s + comoTexto(inicializa), true);
            AString.prepend(inicializa);
            Inicializada = true;
        }
    }
    bool tratado = false;
    // The handler sees the final bytes, initialisation included. If it sets tratado the bytes
    // count as delivered and the device receives nothing.
    if (OnEnviarStringDevice)
        OnEnviarStringDevice(AString, tratado);
    if (tratado) {
        GravarLog(u"OnEnviarStringDevice("_s + comoTexto(AString) + u')', true);
        return;
    }
    GravarLog(u"EnviarStringDevice("_s + comoTexto(AString) + u')', true);
    m_device.EnviaString(AString);
}

// Zero stands for the usual feed between receipts, LinhasEntreCupons.
void TVIVoPosPrinter::PularLinhas(int NumLinhas)
{
    GravarLog(u"PularLinhas(%1)"_s.arg(NumLinhas));
    ImprimirCmd(m_posPrinter->ComandoPuloLinhas(NumLinhas == 0 ? LinhasEntreCupons : NumLinhas));
}

// Sends the cut alone. Unlike the cut tags it feeds no paper first and does not consult
// CortaPapel.
void TVIVoPosPrinter::CortarPapel(bool Parcial)
{
    GravarLog(u"CortarPapel(%1)"_s.arg(Parcial ? u"Parcial"_s : u"Total"_s));
    ImprimirCmd(Parcial ? m_posPrinter->Cmd.CorteParcial : m_posPrinter->Cmd.CorteTotal);
    QThread::msleep(EsperaMecanicaMs);
}

void TVIVoPosPrinter::AbrirGaveta(int NumGaveta)
{
    GravarLog(u"AbrirGaveta"_s);
    ImprimirCmd(m_posPrinter->ComandoGaveta(NumGaveta));
    QThread::msleep(EsperaMecanicaMs);
}

// Resets the printer and initialises it again straight away. FonteStatus returns to normal with
// the reset, because Colunas would otherwise compute widths for a style the printer has dropped.
void TVIVoPosPrinter::Zerar()
{
    GravarLog(u"Zerar"_s);
    ImprimirCmd(m_posPrinter->Cmd.Zera);
    Inicializada = false;
    FonteStatus = TVIVoPosFonte{ftNormal};
    Inicializar();
}

void TVIVoPosPrinter::Inicializar()
{
    GravarLog(u"Inicializar"_s);
    ImprimirCmd(m_posPrinter->ComandoInicializa());
    Inicializada = true;
}

// Resets without initialising; the flag is left off so the next send brings the initialisation.
// Unlike Zerar, it keeps font B marked in FonteStatus.
void TVIVoPosPrinter::Reset()
{
    GravarLog(u"Reset"_s);
    ImprimirCmd(m_posPrinter->Cmd.Zera);
    Inicializada = false;
    const bool fonteB = FonteStatus.contem(ftFonteB);
    FonteStatus = TVIVoPosFonte{ftNormal};
    if (fonteB)
        FonteStatus.incluir(ftFonteB);
}

// ------------------------------------------------------------------ status and exchange

void TVIVoPosPrinter::restaurarPorta(bool estavaAtivo)
{
    // Puts the port back as the query found it. An inactive component is deactivated again; an
    // active one under ControlePorta only has its device closed and remains active; otherwise the
    // port stays open.
    if (!estavaAtivo)
        Desativar();
    else if (ControlePorta)
        m_device.Desativar();
}

// Asks the model for its status, trying again only while the answer carries stErroLeitura. At
// least one attempt is made, even for 0 or a negative count. A write-only port gives
// stApenasEscrita without being opened.
TVIVoPosPrinterStatus TVIVoPosPrinter::LerStatusImpressora(int Tentativas)
{
    Tentativas = qMax(1, Tentativas);
    GravarLog(u"LerStatusImpressora( %1 )"_s.arg(Tentativas));
    TVIVoPosPrinterStatus status;
    if (!PodeLerDaPorta()) {
        status.incluir(stApenasEscrita);
    } else {
        const bool estavaAtivo = m_ativo;
        try {
            Ativar();
            if (!m_device.Ativo())
                m_device.Ativar();
            for (int i = 0; i < Tentativas; ++i) {
                // Cleared for each attempt, so flags from a failed reading do not mix with those
                // of the next.
                status.limpar();
                m_posPrinter->LerStatus(status);
                if (!status.contem(stErroLeitura))
                    break;
            }
            // For drawers wired the other way round. The flag is flipped once, after the attempts,
            // so the number of retries cannot flip it back.
            if (ConfigGaveta.SinalInvertido)
                status.alternar(stGavetaAberta);
        } catch (...) {
            // The port is restored on failure too; otherwise a printer that does not answer would
            // leave it held open.
            restaurarPorta(estavaAtivo);
            throw;
        }
        restaurarPorta(estavaAtivo);
    }
    GravarLog(u"   "_s + status.texto());
    return status;
}

QString TVIVoPosPrinter::LerInfoImpressora()
{
    GravarLog(u"LerInfoImpressora"_s);
    // Here a write-only port is an error, while LerStatusImpressora answers it with a flag: there
    // is no text that could stand for missing information.
    if (!PodeLerDaPorta())
        throw EPosPrinterException(u"Leitura de Informações não disponível na porta: "_s +
                                   NomeDoTipo(m_device.DeviceType()));
    const bool estavaAtivo = m_ativo;
    QString info;
    try {
        Ativar();
        if (!m_device.Ativo())
            m_device.Ativar();
        info = m_posPrinter->LerInfo();
        if (!info.isEmpty())
            GravarLog(u"   "_s + info);
    } catch (...) {
        restaurarPorta(estavaAtivo);
        throw;
    }
    restaurarPorta(estavaAtivo);
    return info;
}

// Sends ACmd and reads the answer. It does not open the port; the status and information readers
// do that before they call the model. An empty ACmd only reads. BytesToRead is a byte count or,
// with WaitForTerminator, the code of the character that ends the answer, so 10 then means reading
// up to a line feed.
QByteArray TVIVoPosPrinter::TxRx(const QByteArray &ACmd, int BytesToRead, int ATimeOut, bool WaitForTerminator)
{
    m_device.Limpar();
    GravarLog(u"TX -> "_s + comoTexto(ACmd), true);
    int prazo = ATimeOut;
    // A timeout of 0 takes the device's own, raised to at least 1500 ms on a TCP port: the 300 ms
    // set in the constructor becomes 1500 there and stays 300 elsewhere.
    if (prazo == 0) {
        prazo = m_device.TimeOutMilissegundos;
        if (m_device.IsTCPPort())
            prazo = qMax(prazo, 1500);
    }
    // Both settings belong to the device and serve ordinary printing as well, so they are saved
    // here and put back on success and on failure alike.
    const int prazoAnterior = m_device.TimeOutMilissegundos;
    const int intervaloAnterior = m_device.SendBytesInterval;
    m_device.TimeOutMilissegundos = prazo;
    m_device.SendBytesInterval = 0;
    QByteArray resposta;
    try {
        if (!ACmd.isEmpty()) {
            m_device.EnviaString(ACmd);
            QThread::msleep(10);
        }
        if (WaitForTerminator)
            resposta = m_device.LeString(prazo, 0, QByteArray(1, char(BytesToRead)));
        else
            resposta = m_device.LeString(prazo, BytesToRead);
    } catch (...) {
        m_device.TimeOutMilissegundos = prazoAnterior;
        m_device.SendBytesInterval = intervaloAnterior;
        throw;
    }
    m_device.TimeOutMilissegundos = prazoAnterior;
    m_device.SendBytesInterval = intervaloAnterior;
    GravarLog(u"RX <- "_s + comoTexto(resposta), true);
    return resposta;
}

// Fills the four capabilities from one reading of the printer's information. The getters call it
// while a value is still -2, so the printer is asked once and the answer serves until the next
// activation or deactivation.
void TVIVoPosPrinter::lerCapacidades()
{
    if (!PodeLerDaPorta()) {
        m_temGuilhotina = m_temCheque = m_temAutenticacao = m_temMICR = -1;
        return;
    }
    // Marked as asked first: the identification of some models reads the
    // status, which asks for the cheque station again.
    m_temGuilhotina = m_temCheque = m_temAutenticacao = m_temMICR = 0;
    const QStringList linhas = LerInfoImpressora().split(u'\n');
    // Finds the first line "name=value" with exactly this name: "Guilhotina=1" gives 1. A missing
    // line or a value that is not a number counts as 0.
    auto valor = [&](const QString &nome) {
        for (const QString &l : linhas)
            if (l.section(u'=', 0, 0) == nome)
                return l.section(u'=', 1).trimmed().toInt();
        return 0;
    };
    // Assigned after the reading has returned. Reading an inactive printer ends in Desativar,
    // which sets the fields back to -2 and would erase anything stored earlier.
    m_temGuilhotina = valor(u"Guilhotina"_s);
    m_temCheque = valor(u"Cheque"_s);
    m_temAutenticacao = valor(u"Autenticacao"_s);
    m_temMICR = valor(u" MICR"_s);
}

int TVIVoPosPrinter::TemGuilhotina()
{
    if (m_temGuilhotina == -2)
        lerCapacidades();
    return m_temGuilhotina;
}

int TVIVoPosPrinter::TemCheque()
{
    if (m_temCheque == -2)
        lerCapacidades();
    return m_temCheque;
}

int TVIVoPosPrinter::TemAutenticacao()
{
    if (m_temAutenticacao == -2)
        lerCapacidades();
    return m_temAutenticacao;
}

int TVIVoPosPrinter::TemMICR()
{
    if (m_temMICR == -2)
        lerCapacidades();
    return m_temMICR;
}

// ------------------------------------------------------------------ tags

void TVIVoPosPrinter::RetornarTags(QStringList &AStringList, bool IncluiAjuda) const
{
    AStringList.clear();
    for (const TVIVoTag &t : m_tags.Tags.Lista()) {
        QString linha = comoTexto(t.Nome);
        if (IncluiAjuda)
            linha += (t.EhBloco ? u" - Bloco"_s : QString()) + u" - "_s + t.Ajuda;
        AStringList << linha;
    }
}

// Prints the list of tags with their help texts. The names are wrapped in an ignorar_tags block so
// they appear as text instead of being carried out. setText replaces whatever was waiting in the
// buffer.
void TVIVoPosPrinter::ImprimirTags()
{
    GravarLog(u"ImprimirTags"_s);
    QStringList linhas;
    RetornarTags(linhas, true);
    linhas.prepend(u"</zera><c><ignorar_tags>"_s);
    linhas << u"</ignorar_tags>"_s << u"</corte_total>"_s;
    // The list may be longer than LinhasBuffer. The flag holds back the automatic print, so
    // everything goes out in the single Imprimir below.
    m_esvaziando = true;
    Buffer.setText(linhas.join(u'\n'));
    m_esvaziando = false;
    Imprimir();
}

// Returns the bytes of a tag without content and updates the state it changes. The model has the
// first say. A tag it does not support gives no bytes and changes no state.
QByteArray TVIVoPosPrinter::traduzirTag(const QByteArray &tag)
{
    if (m_posPrinter->TagsNaoSuportadas.contains(comoTexto(tag)))
        return {};
    TVIVoPosPrinterClass &p = *m_posPrinter;
    const TVIVoPosComandos &c = p.Cmd;
    QByteArray r;
    // When the model supplies the bytes, the defaults below are skipped, but FonteStatus,
    // Alinhamento, ModoPagina and Inicializada are still updated, because later tags depend on
    // them.
    const bool doModelo = p.TraduzirTag(tag, r);

    struct Estilo
    {
        const char *tag;
        TVIVoPosTipoFonte fonte;
        bool liga;
    };
    // Font A and font B share one flag: choosing A means switching ftFonteB off.
    static const Estilo estilos[] = {{"<e>", ftExpandido, true},     {"</e>", ftExpandido, false},
                                     {"<a>", ftAlturaDupla, true},   {"</a>", ftAlturaDupla, false},
                                     {"<n>", ftNegrito, true},       {"</n>", ftNegrito, false},
                                     {"<s>", ftSublinhado, true},    {"</s>", ftSublinhado, false},
                                     {"<c>", ftCondensado, true},    {"</c>", ftCondensado, false},
                                     {"<i>", ftItalico, true},       {"</i>", ftItalico, false},
                                     {"</fa>", ftFonteB, false},     {"</fb>", ftFonteB, true},
                                     {"<in>", ftInvertido, true},    {"</in>", ftInvertido, false}};
    bool estilo = false;
    for (const Estilo &e : estilos) {
        if (tag != e.tag)
            continue;
        estilo = true;
        // The command is requested before FonteStatus changes, so a model that looks at the status
        // at this moment sees the one before the tag.
        if (!doModelo)
            r = p.ComandoFonte(e.fonte, e.liga);
        e.liga ? FonteStatus.incluir(e.fonte) : FonteStatus.excluir(e.fonte);
    }

    // The paper is fed before the cut so the last lines clear the blade. With CortaPapel off the
    // feed remains and only the cut is left out, which keeps receipts apart for tearing by hand.
    auto corte = [&](bool parcial) {
        return p.ComandoPuloLinhas(LinhasEntreCupons) + (CortaPapel ? (parcial ? c.CorteParcial : c.CorteTotal) : QByteArray());
    };
    // A reset drops the styles but keeps font B marked, as Reset does. The fn tag is the one that
    // clears font B together with the rest.
    auto zerarEstilos = [&] {
        const bool fonteB = FonteStatus.contem(ftFonteB);
        FonteStatus = TVIVoPosFonte{ftNormal};
        if (fonteB)
            FonteStatus.incluir(ftFonteB);
    };

    // Styles are finished in the loop above; this empty branch keeps them out of the chain.
    if (estilo) {
    } else if (tag == "</fn>") {
        if (!doModelo)
            r = c.FonteNormal;
        FonteStatus = TVIVoPosFonte{ftNormal};
    } else if (tag == "</ae>") {
        if (!doModelo)
            r = c.AlinhadoEsquerda;
        Alinhamento = TVIVoPosTipoAlinhamento::alEsquerda;
    } else if (tag == "</ce>") {
        if (!doModelo)
            r = c.AlinhadoCentro;
        Alinhamento = TVIVoPosTipoAlinhamento::alCentro;
    } else if (tag == "</ad>") {
        if (!doModelo)
            r = c.AlinhadoDireita;
        Alinhamento = TVIVoPosTipoAlinhamento::alDireita;
    } else if (tag == "</zera>") {
        // The initialisation travels with the reset, so the flag set below stops
        // EnviarStringDevice from adding it again.
        if (!doModelo)
            r = c.Zera + p.ComandoInicializa();
        zerarEstilos();
        Inicializada = true;
    } else if (tag == "</reset>") {
        if (!doModelo)
            r = c.Zera;
        zerarEstilos();
        Inicializada = false;
    } else if (tag == "<mp>") {
        if (!doModelo)
            r = c.LigaModoPagina;
        ModoPagina = true;
    } else if (tag == "</mp>") {
        // The page is printed before page mode is left, in that order.
        if (!doModelo)
            r = c.ImprimePagina + c.DesligaModoPagina;
        ModoPagina = false;
    } else if (!doModelo) {
        // Colunas is read as the tag is translated, so a rule line placed after the condensed tag
        // fills the condensed width.
        if (tag == "</linha_simples>")
            r = QByteArray(Colunas(), '-');
        else if (tag == "</linha_dupla>")
            r = QByteArray(Colunas(), '=');
        else if (tag == "</pular_linhas>")
            r = p.ComandoPuloLinhas(LinhasEntreCupons);
        else if (tag == "</logo>" && !ConfigLogo.IgnorarLogo) {
            // A printer that refuses the logo's key codes prints the rest of
            // the receipt without the logo, and the log says why.
            try {
                r = p.ComandoLogo();
            } catch (const EPosPrinterException &e) {
                GravarLog(u"TraduzirTag(</logo>): "_s + e.message());
            }
        }
        else if (tag == "</corte>")
            r = corte(TipoCorte == TVIVoPosTipoCorte::ctParcial);
        else if (tag == "</corte_parcial>")
            r = corte(true);
        else if (tag == "</corte_total>")
            r = corte(false);
        else if (tag == "</abre_gaveta>")
            r = p.ComandoGaveta(1);
        else if (tag == "</beep>")
            r = c.Beep;
        else if (tag == "</lf>")
            r = p.ComandoPuloLinhas(1);
        else if (tag == "</cr>")
            r = QByteArray(1, '\x0D');
        else if (tag == "</ff>")
            r = c.PuloDePagina;
        else if (tag == "</mp_imprimir>")
            r = c.ImprimePagina;
        else if (tag == "</mp_configurar>")
            r = p.ComandoConfiguraModoPagina();
    }
    GravarLog(u"TraduzirTag("_s + comoTexto(tag) + u") -> "_s + comoTexto(r), true);
    return r;
}

// Recognises the three forms of image content in a fixed order: a drawing of 0 and 1, then Base64,
// then a file name. Empty content prints nothing.
QByteArray TVIVoPosPrinter::imagemDoBloco(const QByteArray &conteudo)
{
    const QByteArray c = conteudo.trimmed();
    if (c.isEmpty())
        return {};
    // The first ten characters decide. "0001111000" starts a drawing, while "logo.bmp" with its
    // eight characters is too short and moves on to the next tests.
    bool asciiArt = c.size() >= 10;
    for (int i = 0; i < 10 && asciiArt; ++i)
        asciiArt = c[i] == '0' || c[i] == '1';
    if (asciiArt) {
        QStringList linhas = comoTexto(c).split(QRegularExpression(u"\r\n|\n|\r"_s));
        QByteArray raster;
        int w = 0, h = 0;
        ImagemRaster::AsciiArtParaRaster(linhas, raster, w, h);
        // A drawing that yields no raster is left out and the rest of the text still prints.
        if (raster.isEmpty() || w <= 0 || h <= 0)
            return {};
        return m_posPrinter->ComandoImprimirImagemRasterStr(raster, w, h);
    }
    if (ImagemRaster::EhBase64(c))
        return m_posPrinter->ComandoImprimirImagemStream(QByteArray::fromBase64(c));
    const QString nome = comoTexto(c);
    const QString arquivo = arquivoDeImagem(nome);
    // Unlike an empty drawing, a name outside the image folder stops the whole print with an
    // exception.
    if (arquivo.isEmpty())
        throw EPosPrinterException(
            u"Arquivo: %1 fora da pasta de imagens do Vendrix (%2)"_s.arg(nome, pastaDeImagens()));
    return m_posPrinter->ComandoImprimirImagemArquivo(arquivo);
}

// Returns what replaces a block tag and its content. Setting tags change a Config field and return
// nothing, so they leave no mark on paper but act on later blocks, in later prints too. If the
// model does not support the tag, or no branch knows it, the content prints as plain text.
QByteArray TVIVoPosPrinter::traduzirTagBloco(const QByteArray &tag, const QByteArray &conteudo)
{
    if (m_posPrinter->TagsNaoSuportadas.contains(comoTexto(tag)))
        return conteudo;
    QByteArray r = conteudo;
    TVIVoPosPrinterClass &p = *m_posPrinter;
    if (!p.TraduzirTagBloco(tag, conteudo, r)) {
        // Alignment blocks fill one line of this width with spaces and cut what exceeds it. The
        // width is counted in encoded bytes.
        const int colunas = Colunas();
        int n = 0;
        bool b = false;
        if (tag == "<ae>") {
            r = conteudo.left(colunas).leftJustified(colunas, ' ');
        } else if (tag == "<ad>") {
            r = conteudo.left(colunas).rightJustified(colunas, ' ');
        } else if (tag == "<ce>") {
            const QByteArray t = conteudo.left(colunas);
            // An odd remainder goes to the right: 11 characters in 48 columns get 18 spaces before
            // them and 19 after.
            r = (QByteArray((colunas - t.size()) / 2, ' ') + t).leftJustified(colunas, ' ');
        } else if (tag == "<abre_gaveta>") {
            // The first drawer is the default when the content is not a number.
            n = 1;
            lerInteiro(conteudo, n);
            r = p.ComandoGaveta(n);
        } else if (tag == "<qrcode_tipo>") {
            // The current value goes in first, so content that is not a number sets the same value
            // again.
            n = ConfigQRCode.Tipo();
            lerInteiro(conteudo, n);
            ConfigQRCode.setTipo(n);
            r.clear();
        } else if (tag == "<qrcode_largura>") {
            n = ConfigQRCode.LarguraModulo();
            lerInteiro(conteudo, n);
            ConfigQRCode.setLarguraModulo(n);
            r.clear();
        } else if (tag == "<qrcode_error>") {
            n = ConfigQRCode.ErrorLevel();
            lerInteiro(conteudo, n);
            ConfigQRCode.setErrorLevel(n);
            r.clear();
        } else if (tag == "<qrcode>") {
            r = p.ComandoQrCode(conteudo);
        } else if (tag == "<bmp>") {
            r = imagemDoBloco(conteudo);
        } else if (tag == "<mp_direcao>") {
            n = 0;
            lerInteiro(conteudo, n);
            // Clamped before the cast so the enumeration never holds an undefined direction: 9
            // becomes 3, and text that is not a number becomes 0.
            ConfigModoPagina.Direcao = TVIVoPosDirecao(qBound(0, n, 3));
            r.clear();
        } else if (tag == "<mp_esquerda>" || tag == "<mp_topo>" || tag == "<mp_altura>" || tag == "<mp_largura>") {
            // The four measures differ only in the field they write. Each stays as it was when the
            // content is not a number.
            int &campo = tag == "<mp_esquerda>" ? ConfigModoPagina.Esquerda
                         : tag == "<mp_topo>"   ? ConfigModoPagina.Topo
                         : tag == "<mp_altura>" ? ConfigModoPagina.Altura
                                                : ConfigModoPagina.Largura;
            lerInteiro(conteudo, campo);
            r.clear();
        } else if (tag == "<mp_espaco>") {
            // Stored in one byte, so values above 255 wrap: 300 is kept as 44.
            if (lerInteiro(conteudo, n))
                ConfigModoPagina.EspacoEntreLinhas = quint8(n);
            r.clear();
        } else if (tag == "<mp_pos>") {
            // "10,20" gives x 10 and y 20. Without a comma the whole content is x and y stays 0.
            const qsizetype v = conteudo.indexOf(',');
            int x = 0, y = 0;
            lerInteiro(v < 0 ? conteudo : conteudo.left(v), x);
            if (v >= 0)
                lerInteiro(conteudo.mid(v + 1), y);
            r = p.ComandoPosicionaModoPagina(QPoint(x, y));
        } else if (tag == "<barra_mostrar>") {
            if (lerBooleano(conteudo, b))
                ConfigBarras.MostrarCodigo = b;
            r.clear();
        } else if (tag == "<barra_largura>") {
            lerInteiro(conteudo, ConfigBarras.LarguraLinha);
            r.clear();
        } else if (tag == "<barra_altura>") {
            lerInteiro(conteudo, ConfigBarras.Altura);
            r.clear();
        } else if (tag == "<logo_imprimir>") {
            // The setting has the opposite sense of the tag: content 0 sets IgnorarLogo, and the
            // logo tag then gives no bytes.
            if (lerBooleano(conteudo, b))
                ConfigLogo.IgnorarLogo = !b;
            r.clear();
        } else if (tag == "<logo_kc1>" || tag == "<logo_kc2>" || tag == "<logo_fatorx>" || tag == "<logo_fatory>") {
            quint8 &campo = tag == "<logo_kc1>"   ? ConfigLogo.KeyCode1
                            : tag == "<logo_kc2>" ? ConfigLogo.KeyCode2
                            : tag == "<logo_fatorx>" ? ConfigLogo.FatorX
                                                     : ConfigLogo.FatorY;
            if (lerInteiro(conteudo, n))
                campo = quint8(n);
            r.clear();
        } else if (TagsDeCodigoDeBarras().contains(tag)) {
            // The content is reduced to what the symbology accepts before the model builds the
            // command.
            r = p.ComandoCodBarras(tag, AjustarCodBarras(conteudo, tag));
        }
    }
    GravarLog(u"TraduzirTagBloco("_s + comoTexto(tag) + u", "_s + comoTexto(conteudo) +
                  u") -> "_s + comoTexto(r),
              true);
    return r;
}

// Drops the characters a barcode type does not take, pads where a fixed length is needed and
// limits the result to 255 bytes. Nothing is reported, so a mistyped code comes out shorter or
// zero-filled instead of failing. Types without a rule here, such as Code128, pass through
// unchanged.
QByteArray TVIVoPosPrinter::AjustarCodBarras(const QByteArray &ABarCode, const QByteArray &ABarCodeTag)
{
    auto filtrar = [&](auto aceita) {
        QByteArray r;
        for (char ch : ABarCode)
            if (aceita(uchar(ch)))
                r += ch;
        return r;
    };
    auto digitos = [&] { return filtrar([](uchar c) { return c >= '0' && c <= '9'; }); };
    // Leaves exactly n digits, without the check digit. For EAN13, "7891234567895" becomes
    // "789123456789", and "123" becomes "000000000123".
    auto digitosAte = [&](int n) {
        QByteArray d = digitos();
        return d.size() >= n ? d.left(n) : d.rightJustified(n, '0');
    };
    const QByteArray &t = ABarCodeTag;
    QByteArray r;
    if (t == "<upca>")
        r = digitosAte(11);
    else if (t == "<ean13>")
        r = digitosAte(12);
    else if (t == "<ean8>")
        r = digitosAte(7);
    else if (t == "<upce>" || t == "<code128c>" || t == "<std>" || t == "<code11>" || t == "<msi>")
        r = digitos();
    else if (t == "<inter>") {
        // This type encodes digits in pairs, so an odd count gets a leading zero: "123" becomes
        // "0123".
        r = digitos();
        if (r.size() % 2)
            r.prepend('0');
    } else if (t == "<code39>")
        r = filtrar([](uchar c) {
            // Lower-case letters are dropped and not raised: "ab1" leaves "1".
            return c == ' ' || c == '$' || c == '%' || c == '*' || c == '+' || c == '-' || c == '.' || c == '/' ||
                   (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
        });
    else if (t == "<code93>")
        r = filtrar([](uchar c) { return c < 128; });
    else if (t == "<codabar>")
        r = filtrar([](uchar c) {
            return c == '$' || c == '+' || c == '-' || c == '.' || c == '/' || c == ':' || (c >= '0' && c <= '9') ||
                   (c >= 'A' && c <= 'D') || (c >= 'a' && c <= 'd');
        });
    else
        r = ABarCode;
    return r.left(255);
}

// ------------------------------------------------------------------ images and logos

bool TVIVoPosPrinter::ValidaLogoBmp(const QString &APathLogo) const
{
    if (APathLogo.trimmed().isEmpty())
        return false;
    const QString arquivo = arquivoDeImagem(APathLogo);
    if (arquivo.isEmpty())
        return false;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The start of the file is enough to tell a monochrome bitmap, so the whole image is not read
    // here.
    return ImagemRaster::EhBMPMonocromatico(f.read(64));
}

void TVIVoPosPrinter::ImprimirImagemArquivo(const QString &ArquivoBMP)
{
    // An image that fails the check is logged and skipped, so a missing picture does not interrupt
    // the receipt, whereas the bmp tag throws for a name outside the folder.
    if (!ValidaLogoBmp(ArquivoBMP)) {
        GravarLog(u"ImprimirImagemArquivo( %1 ) é inválido"_s.arg(ArquivoBMP));
        return;
    }
    GravarLog(u"ImprimirImagemArquivo( %1 )"_s.arg(ArquivoBMP));
    ImprimirCmd(m_posPrinter->ComandoImprimirImagemArquivo(arquivoDeImagem(ArquivoBMP)));
}

void TVIVoPosPrinter::ImprimirImagemStream(const QByteArray &ABMPStream)
{
    GravarLog(u"ImprimirImagemStream( %1 bytes )"_s.arg(ABMPStream.size()));
    ImprimirCmd(m_posPrinter->ComandoImprimirImagemStream(ABMPStream));
}

void TVIVoPosPrinter::ImprimirImagemRasterStr(const QByteArray &ARasterStr, int AWidth, int AHeight)
{
    GravarLog(u"ImprimirImagemRasterStr( %1 bytes, %2, %3 )"_s.arg(ARasterStr.size()).arg(AWidth).arg(AHeight));
    ImprimirCmd(m_posPrinter->ComandoImprimirImagemRasterStr(ARasterStr, AWidth, AHeight));
}

// The values are written to ConfigLogo and stay there, so codes given for one call also apply to
// logo tags printed afterwards.
void TVIVoPosPrinter::trocarLogo(int kc1, int kc2, int fatorX, int fatorY)
{
    // A negative argument keeps the setting.
    for (auto [valor, campo] : {std::pair{kc1, &ConfigLogo.KeyCode1}, std::pair{kc2, &ConfigLogo.KeyCode2},
                                std::pair{fatorX, &ConfigLogo.FatorX}, std::pair{fatorY, &ConfigLogo.FatorY}})
        if (valor >= 0)
            *campo = quint8(valor);
}

// Unlike the logo tag, this does not consult IgnorarLogo, and a refusal of the key codes by the
// model reaches the caller.
void TVIVoPosPrinter::ImprimirLogo(int AKC1, int AKC2, int AFatorX, int AFatorY)
{
    GravarLog(u"ImprimirLogo( %1, %2, %3, %4 )"_s.arg(AKC1).arg(AKC2).arg(AFatorX).arg(AFatorY));
    trocarLogo(AKC1, AKC2, AFatorX, AFatorY);
    ImprimirCmd(m_posPrinter->ComandoLogo());
}

void TVIVoPosPrinter::GravarLogoArquivo(const QString &ArquivoBMP, int AKC1, int AKC2)
{
    GravarLog(u"GravarLogoArquivo( %1, %2, %3 )"_s.arg(ArquivoBMP).arg(AKC1).arg(AKC2));
    trocarLogo(AKC1, AKC2);
    const QString arquivo = arquivoDeImagem(ArquivoBMP);
    // Tests only that the name lies inside the image folder; whether the file can be read is left
    // to the model's command.
    if (arquivo.isEmpty())
        throw EPosPrinterException(u"Arquivo: %1 não encontrado"_s.arg(ArquivoBMP));
    ImprimirCmd(m_posPrinter->ComandoGravarLogoArquivo(arquivo));
}

void TVIVoPosPrinter::GravarLogoStream(const QByteArray &ABMPStream, int AKC1, int AKC2)
{
    GravarLog(u"GravarLogoStream( %1 bytes, %2, %3 )"_s.arg(ABMPStream.size()).arg(AKC1).arg(AKC2));
    trocarLogo(AKC1, AKC2);
    ImprimirCmd(m_posPrinter->ComandoGravarLogoStream(ABMPStream));
}

void TVIVoPosPrinter::ApagarLogo(int AKC1, int AKC2)
{
    GravarLog(u"ApagarLogo( %1, %2 )"_s.arg(AKC1).arg(AKC2));
    trocarLogo(AKC1, AKC2);
    ImprimirCmd(m_posPrinter->ComandoApagarLogo());
}

// ------------------------------------------------------------------ sizes and page mode

int TVIVoPosPrinter::CalcularAlturaTexto(int ALinhas) const
{
    // Each line takes its spacing plus 2, and a spacing of 0 counts as 60: three lines need 186 by
    // default and 96 with a spacing of 30.
    return ALinhas * ((EspacoEntreLinhas == 0 ? 60 : EspacoEntreLinhas) + 2);
}

int TVIVoPosPrinter::CalcularLinhasAltura(int AAltura) const
{
    return qRound(double(AAltura) / (EspacoEntreLinhas + 2));
}

// Estimates the height of a QR code from the length of its text, for laying out a page region
// before printing. Text of 600 characters or more is beyond the table and throws.
int TVIVoPosPrinter::CalcularAlturaQRCodeAlfaNumM(const QString &QRCodeData)
{
    const qsizetype n = QRCodeData.size();
    // (bound, inclusive?, height) as the printers' table gives them.
    struct Faixa
    {
        int limite;
        bool inclusivo;
        int altura;
    };
    // Ordered by bound, because the first match wins. The inclusive flag matters at the edges: 60
    // characters still give 312, while 90 already fall in the next range and give 376.
    static constexpr Faixa faixas[] = {{20, false, 248},  {38, false, 280},  {60, true, 312},   {90, false, 344},
                                       {122, false, 376}, {154, false, 408}, {178, false, 440}, {220, true, 472},
                                       {262, false, 504}, {310, true, 536},  {366, false, 568}, {419, false, 600},
                                       {483, false, 632}, {528, false, 664}, {600, false, 696}};
    for (const Faixa &f : faixas)
        if (f.inclusivo ? n <= f.limite : n < f.limite)
            return f.altura;
    throw EPosPrinterException(u"QRCode muito grande"_s);
}

// Only builds text. ConfigModoPagina changes later, when the returned tags are decoded in a print,
// so the result has to be added to the buffer or passed to Imprimir with tag decoding on.
QString TVIVoPosPrinter::ConfigurarRegiaoModoPagina(int AEsquerda, int ATopo, int AAltura, int ALargura,
                                                    TVIVoPosDirecao ADirecao) const
{
    // Wraps a number in its tag pair; the closing name is the opening one with a slash after the
    // bracket.
    auto tag = [](const QString &nome, int valor) {
        QString fechamento = nome;
        fechamento.replace(u'<', QLatin1String("</"));
        return nome + QString::number(valor) + fechamento;
    };
    // The configuring tag stands last because the blocks before it fill ConfigModoPagina, and the
    // region command has to be built from the finished values.
    return tag(u"<mp_direcao>"_s, int(ADirecao)) + tag(u"<mp_esquerda>"_s, AEsquerda) +
           tag(u"<mp_topo>"_s, ATopo) + tag(u"<mp_altura>"_s, AAltura) +
           tag(u"<mp_largura>"_s, ALargura) + tag(u"<mp_espaco>"_s, EspacoEntreLinhas) +
           u"</mp_configurar>"_s;
}

} // namespace vx::devices
