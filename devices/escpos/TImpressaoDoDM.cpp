#include "devices/escpos/TImpressaoDoDM.h"

#include "core/entities/TT_EMP.h"
#include "core/entities/TT_ORC.h"
#include "core/entities/TT_RECIBO.h"
#include "core/util/CflSys.h"
#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "core/util/Numbers.h"
#include "core/util/TextFile.h"
#include "core/util/TextFold.h"
#include "core/util/Texts.h"
#include "core/util/Documents.h"
#include "core/util/VendrixHome.h"
#include "devices/escpos/TVIVoPosPrinter.h"
#include "devices/port/TrabalhoDeImpressao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vx::devices {

namespace {

using M = TVIVoPosPrinterModelo;

// Number of the last TVIVoPosPrinterModelo value, ppExterno. Settings are cast straight to the
// enum, so this limit has to move when a model is added at the end.
constexpr int ModeloMaximo = 13;
const QString Modo40 = u"MODO TEXTO 40 cols"_s;
const QString Modo80 = u"MODO TEXTO 80 cols"_s;
// The receipt printer's log, in the home's log folder.
const QString ArquivoDeLog = u"Log/PosPrinter.log"_s;

// Pads with zeros on the left: 42 in 6 places gives "000042". A longer number is not cut.
QString zeros(qint64 n, int largura) { return u"%1"_s.arg(n, largura, 10, QLatin1Char('0')); }

// What depends on the model: the Bematech keeps its port open and prints at once.
void ajustesDoModelo(TVIVoPosPrinter &p, int modelo)
{
    p.Device().SendBytesCount = 0;
    // ConfigurarPosPrinter calls this once for the model in the ".ini" and again after "cfl.sys",
    // which may name another model. Port control and line spacing are therefore set in both
    // branches, so the second call replaces what the first one chose.
    if (modelo == int(M::ppEscBematech)) {
        p.ControlePorta = false;
        p.LinhasBuffer = 0;
        p.EspacoEntreLinhas = 20;
    } else {
        p.ControlePorta = true;
        p.EspacoEntreLinhas = 40;
    }
}

} // namespace

// Ignores case and outer spaces. A number counts as true unless it is zero, so "-1" and "2" are
// true; a word such as "S" is not a number and gives `padrao`.
bool TImpressaoDoDM::LerBooleano(const QString &valor, bool padrao)
{
    const QString v = valor.trimmed().toLower();
    if (v.isEmpty())
        return padrao;
    if (v == QLatin1String("true"))
        return true;
    if (v == QLatin1String("false"))
        return false;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n != 0 : padrao;
}

IniFile TImpressaoDoDM::ConfiguracaoDoTerminal()
{
    return IniFile::load(VendrixHome::file(VendrixHome::programName() + u".ini"_s));
}

// The company arrives as a function, called again for each text receipt and quote, so a change of
// company needs no new object. It must return a non-null pointer, because the result is
// dereferenced directly.
TImpressaoDoDM::TImpressaoDoDM(Empresa empresaAtual)
    : m_empresa(std::move(empresaAtual)), m_posPrinter1(std::make_unique<TVIVoPosPrinter>())
{
}

// Defined here because the header only forward-declares TVIVoPosPrinter, and unique_ptr needs the
// complete type to delete it.
TImpressaoDoDM::~TImpressaoDoDM() = default;

// ------------------------------------------------------------------ settings

void TImpressaoDoDM::ConfigurarPosPrinter(TVIVoPosPrinter &p, const QString &APorta)
{
    const IniFile ini = ConfiguracaoDoTerminal();
    const QString secao = u"CONFIG"_s;
    bool ok = false;
    int modelo = ini.value(secao, u"Modelo"_s, u"0"_s).trimmed().toInt(&ok);
    // Text that is no number, or a number outside 0 to 13, becomes model 0, ppTexto; "14" and
    // "epson" both end there.
    if (!ok || modelo < 0 || modelo > ModeloMaximo)
        modelo = 0;
    QString porta = ini.value(secao, u"Porta"_s, u"COM1"_s);
    if (!APorta.trimmed().isEmpty())
        porta = APorta.trimmed();
    p.setModelo(M(modelo));
    p.setPorta(porta);

    const int baud = ini.value(secao, u"Baud"_s, u"9600"_s).trimmed().toInt(&ok);
    // An unreadable speed falls back to 9600, the same value as for a missing key.
    p.Device().Baud = ok ? baud : 9600;
    p.setIgnorarTags(LerBooleano(ini.value(secao, u"IgnorarTagsFormatacao"_s), false));
    p.setTraduzirTags(true);
    p.PaginaDeCodigo = TVIVoPosPaginaCodigo::pc850;
    p.ArqLOG = ArquivoDeLog;
    p.ControlePorta = true;
    p.Device().SendBytesCount = 0;
    p.Device().SendBytesInterval = 0;
    p.LinhasBuffer = 15;
    p.TipoCorte = TVIVoPosTipoCorte::ctTotal;
    p.CortaPapel = true;
    p.ColunasFonteNormal = 48;
    // Has to follow the defaults above: for the Bematech it replaces ControlePorta and the 15
    // buffered lines, which would otherwise overwrite its own values.
    ajustesDoModelo(p, modelo);

    const QString cfl = TCflSys::arquivo();
    // Without "cfl.sys" the settings made so far are final.
    if (!QFileInfo::exists(cfl))
        return;
    const TCflSys linhas = TCflSys::carregar(cfl);
    const int n = linhas.quantidadeDeLinhas();
    if (APorta.trimmed().isEmpty() && n >= 3 && !linhas.linha(3).trimmed().isEmpty())
        p.setPorta(linhas.linha(3).trimmed());
    if (n >= 15) {
        const int lido = linhas.linha(15).trimmed().toInt(&ok);
        if (ok)
            modelo = lido;
        if (modelo >= 0 && modelo <= ModeloMaximo)
            p.setModelo(M(modelo));
    }
    ajustesDoModelo(p, modelo);
    // Comes after ajustesDoModelo, which sets the spacing to 20 or 40 and would undo the 80 chosen
    // here. Both "S" and "s" turn the wider layout on.
    if (n >= 16 && linhas.linha(16).trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0) {
        p.LinhasEntreCupons = 5;
        p.EspacoEntreLinhas = 80;
    }
}

// Works from "cfl.sys" alone, without the terminal's ".ini". When that file does not exist the
// printer is left exactly as the caller passed it.
void TImpressaoDoDM::configuraPrinter_bematech(TVIVoPosPrinter &p)
{
    const QString cfl = TCflSys::arquivo();
    if (!QFileInfo::exists(cfl))
        return;
    const TCflSys linhas = TCflSys::carregar(cfl);
    const int n = linhas.quantidadeDeLinhas();
    if (n >= 3 && !linhas.linha(3).trimmed().isEmpty())
        p.setPorta(linhas.linha(3).trimmed());
    // Without a model number of its own the printer keeps its model, and the
    // spacing follows that model.
    int modelo = int(p.Modelo());
    bool ok = false;
    if (n >= 15) {
        const int lido = linhas.linha(15).trimmed().toInt(&ok);
        // Only a number in range replaces the model, so `modelo` and the printer's own model stay
        // equal for the spacing test below.
        if (ok && lido >= 0 && lido <= ModeloMaximo) {
            p.setModelo(M(lido));
            modelo = lido;
        }
    }
    p.EspacoEntreLinhas = modelo == int(M::ppEscBematech) ? 20 : 40;
    p.ArqLOG = ArquivoDeLog;
    // Buffering, columns and port control are fixed here whatever the model; only the line spacing
    // looks at it.
    p.LinhasBuffer = 0;
    p.ColunasFonteNormal = 42;
    p.ControlePorta = false;
    p.setTraduzirTags(true);
    p.setIgnorarTags(false);
    p.PaginaDeCodigo = TVIVoPosPaginaCodigo::pc850;
    // Last on purpose, as it overrides the model's spacing of 20 or 40.
    if (n >= 16 && linhas.linha(16).trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0) {
        p.LinhasEntreCupons = 5;
        p.EspacoEntreLinhas = 80;
    }
}

// ------------------------------------------------------------------ text destinations

bool TImpressaoDoDM::IsTextFilePrinterDestination(const QString &APorta)
{
    const QString p = APorta.trimmed();
    if (p.isEmpty())
        return false;
    // Backslashes become slashes so that a Windows path is split correctly on every platform. Only
    // the part after the last dot counts: "C:\temp\saida.v2.TXT" gives "txt" and is a file, while
    // "COM1" has no suffix and is a device.
    const QString sufixo = QFileInfo(QString(p).replace(u'\\', u'/')).suffix().toLower();
    return sufixo == QLatin1String("txt") || sufixo == QLatin1String("log") || sufixo == QLatin1String("prn");
}

// Turns tagged printer text into readable plain text. The order matters: tags with a visible
// equivalent are replaced first, because the loop further down drops every tag that is left.
QString TImpressaoDoDM::NormalizePrinterPreviewText(const QString &AValue)
{
    QString t = LimparTextoParaImpressao(AValue);
    // The QR settings blocks print nothing; their values must not land in
    // the text either (the type block would leave a stray "2").
    for (const char *bloco : {"qrcode_error", "qrcode_tipo", "qrcode_largura"}) {
        const QString abre = u"<%1>"_s.arg(QLatin1String(bloco));
        const QString fecha = u"</%1>"_s.arg(QLatin1String(bloco));
        // Removes each block together with its value, so "<qrcode_tipo>2</qrcode_tipo>" vanishes
        // whole. The closing tag is searched from the opening one onwards, so a stray earlier one
        // is not paired with it. An opening tag without a closing one ends the loop and is left to
        // the tag removal below.
        for (;;) {
            const qsizetype i = t.indexOf(abre, 0, Qt::CaseInsensitive);
            if (i < 0)
                break;
            const qsizetype j = t.indexOf(fecha, i, Qt::CaseInsensitive);
            if (j < 0)
                break;
            t.remove(i, j + fecha.size() - i);
        }
    }
    // The rules are 48 characters wide, the same as ColunasFonteNormal in ConfigurarPosPrinter.
    t.replace(u"</linha_simples>"_s, u'\n' + QString(48, u'-') + u'\n', Qt::CaseInsensitive);
    t.replace(u"</linha_dupla>"_s, u'\n' + QString(48, u'=') + u'\n', Qt::CaseInsensitive);
    t.replace(u"</corte_total>"_s, u"\n\n"_s, Qt::CaseInsensitive);
    // "<qrcode>abc</qrcode>" becomes "QR Code: abc". The final ">" in the search keeps it from
    // matching longer names such as "<qrcode_tipo>".
    t.replace(u"<qrcode>"_s, u"QR Code: "_s, Qt::CaseInsensitive);
    t.replace(u"</qrcode>"_s, QString(), Qt::CaseInsensitive);
    // ESC, form feed, SO, SI and DC2 steer a printer and would be stray characters in a text file.
    for (char16_t c : {u'\x1B', u'\x0C', u'\x0E', u'\x0F', u'\x12'})
        t.remove(QChar(c));
    // Tags go; an escaped "<" of free text is a "<" again.
    QString semTags;
    for (qsizetype i = 0; i < t.size();) {
        if (t[i] != u'<') {
            semTags += t[i++];
            continue;
        }
        const qsizetype fim = t.indexOf(u'>', i);
        // A "<" that is never closed is no tag, so the rest of the text is kept as it stands.
        if (fim < 0) {
            semTags += t.mid(i);
            break;
        }
        if (t.mid(i, fim - i + 1).compare(QLatin1String(TagMenorQue), Qt::CaseInsensitive) == 0)
            semTags += u'<';
        i = fim + 1;
    }
    QStringList linhas;
    int vazias = 0;
    // CR LF is the first alternative so that it counts as one break; matched as two separate
    // characters it would add an empty line after each line.
    for (QString linha : semTags.split(QRegularExpression(u"\r\n|\n|\r"_s))) {
        while (linha.endsWith(u' ') || linha.endsWith(u'\t'))
            linha.chop(1);
        // Counts empty lines in a row and keeps at most two: five in a row leave two. Trailing
        // blanks are cut first so that a line of spaces counts as empty.
        vazias = linha.isEmpty() ? vazias + 1 : 0;
        if (vazias > 2)
            continue;
        linhas << linha;
    }
    return linhas.join(u"\r\n"_s).trimmed();
}

void TImpressaoDoDM::WritePrinterPreviewToFile(const QString &APath, const QString &AValue)
{
    const QString caminho = ArquivoDeImpressao(APath.trimmed());
    // The result is not checked here, because a folder that could not be created makes the open
    // below fail and throw.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    // The normalized text comes back trimmed, so the final line break is added here.
    const QByteArray bytes = TextFile::encode(NormalizePrinterPreviewText(AValue) + u"\r\n"_s, "windows-1252");
    QFile f(caminho);
    // Each write replaces the previous contents. The flush is part of the test because QFile
    // buffers its output and a full disk may show up only then.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw Error(u"Não foi possível gravar o arquivo %1: %2"_s.arg(caminho, f.errorString()));
}

// True means the text is already written and the caller must not print it; false means APorta is a
// device. A failed write throws, so it is never mistaken for false.
bool TImpressaoDoDM::TryWriteTextPrinterDestination(const QString &APorta, const QString &AValue, bool ASalvarUltimaImp)
{
    if (!IsTextFilePrinterDestination(APorta))
        return false;
    WritePrinterPreviewToFile(APorta, AValue);
    if (ASalvarUltimaImp)
        WritePrinterPreviewToFile(u"UltimaImp.txt"_s, AValue);
    return true;
}

// ------------------------------------------------------------------ printing

void TImpressaoDoDM::ImprimirTexto(const QStringList &Texto, const QString &porta)
{
    const QString texto = Texto.join(u"\r\n"_s);
    if (TryWriteTextPrinterDestination(porta, texto, false))
        return;
    // The lambda captures by reference, so the job has to be over before this call returns.
    ExecutarImpressao([&] {
        // This printer object is shared by all calls of ImprimirTexto, so it is configured anew
        // for each job.
        TVIVoPosPrinter &p = *m_posPrinter1;
        ConfigurarPosPrinter(p, porta);
        p.setPorta(porta.trimmed());
        p.Ativar();
        try {
            p.Buffer.setText(LimparTextoParaImpressao(texto));
            p.Imprimir(QString(), false, true, true, 1);
            try {
                p.CortarPapel(true);
            } catch (const Error &e) {
                // The text is already printed at this point, so a failed cut goes to the log
                // instead of being reported as a failed print.
                p.GravarLog(u"Falha ao cortar o papel: "_s + e.message());
            }
            if (p.Modelo() != M::ppEscBematech) {
                // Sent through the port itself, whatever kind of port it is.
                p.Device().EnviaString(QByteArray("\x1Bw"));
                if (p.ControlePorta)
                    p.Device().Desativar();
            }
        } catch (...) {
            // The port is released on the error path too, before the error goes on to the caller.
            p.Desativar();
            throw;
        }
        p.Desativar();
    });
}

// Receipt as plain text with raw control codes, for the dot-matrix route, where TextoDoRecibo40
// uses tags. Empty fields still take their line, so the list has the same number of entries for
// every receipt and the signature stays in place. The closing form feed ends the page.
QStringList TImpressaoDoDM::TextoDoRecibo80(const TT_EMP &e, const TT_RECIBO &r, const QDate &hoje)
{
    const QString si = u"\x0F"_s, so = u"\x0E"_s, esc = u"\x1B"_s,
                  dc2 = u"\x12"_s;
    const QString regua(79, u'-');
    // FANTEMP heads the receipt; DEEMP takes its place when FANTEMP is blank.
    const QString nome = e.FANTEMP().trimmed().isEmpty() ? e.DEEMP().trimmed() : e.FANTEMP().trimmed();
    return {si + so + QString::number(e.CDEMP()) + u" -"_s + nome,
            si + so + e.ENDEMP() + u" N. "_s + e.NUMEMP() + u' ' + e.BAIEMP(),
            si + so + e.CIDEMP() + u" / "_s + e.ESTEMP() + u" Fone:"_s + e.FONEMP(),
            esc + dc2,
            esc + dc2 + regua,
            esc + dc2,
            si + so + u"                    RECIBO "_s + zeros(r.RECNO(), 6) +
                u"      Valor R$: "_s + r.VALOR().toString(2) + dc2,
            esc + dc2 + regua,
            esc + dc2,
            QString(),
            u"CLIENTE: "_s + r.DECLI(),
            u"C.N.P.J: "_s + r.CNPJCPF(),
            QString(),
            u"Valor por Extenso:"_s,
            ValorPorExtenso(r.VALOR()),
            QString(),
            u"      Referente"_s,
            u"        "_s + r.REF1(),
            u"        "_s + r.REF2(),
            u"        "_s + r.REF3(),
            QString(),
            QString(),
            QString(),
            u"Data de Emissao:                                    ___________________________"_s,
            hoje.toString(u"dd/MM/yyyy"_s) +
                u"                                               Emitente"_s,
            QString(),
            QString(),
            QString(),
            regua,
            u"\x0C"_s};
}

// Receipt in the printer's tag language. Only data fields go through EscaparTexto; the labels and
// tags are written as they are, since escaping them would print the tags.
QStringList TImpressaoDoDM::TextoDoRecibo40(const TT_EMP &e, const TT_RECIBO &r, const QDate &hoje)
{
    // Names, addresses and references are data: escaped, they print as written.
    auto x = [](const QString &t) { return EscaparTexto(t); };
    const QString nome = e.FANTEMP().trimmed().isEmpty() ? e.DEEMP().trimmed() : e.FANTEMP().trimmed();
    // The two helpers differ in tag and width: text inside the "c" tag is centred in 62 columns,
    // text inside the "a" tag in 48.
    auto c62 = [&](const QString &t) {
        return u"<c><n>"_s + CentralizaTexto(t, 62) + u"</N></c>"_s;
    };
    auto a48 = [&](const QString &t) {
        return u"<a><n>"_s + CentralizaTexto(t, 48) + u"</N></a>"_s;
    };
    const QString valor = r.VALOR().toString(2);
    // REF1 to REF3 are upper-cased before they are escaped, so the change of case touches only the
    // data. The CNPJ or CPF needs no escaping because it is reduced to digits before being
    // formatted.
    return {c62(x(QString::number(e.CDEMP()) + u" -"_s + nome)),
            c62(x(e.ENDEMP().trimmed() + u" N. "_s + e.NUMEMP().trimmed() + u' ' + e.BAIEMP().trimmed())),
            c62(x(e.CIDEMP().trimmed() + u" / "_s + e.ESTEMP().trimmed())),
            c62(x(u" Fone: ("_s + e.DDDEMP().trimmed() + u") "_s + FormataTelefone(e.FONEMP()))),
            QString(),
            u"<c></linha_simples></c>"_s,
            QString(),
            a48(u"RECIBO "_s + zeros(r.RECNO(), 6)),
            a48(u"Valor R$: "_s + valor),
            QString(),
            QString(),
            u"<c><n>CLIENTE: "_s + x(r.DECLI()) + u"</N></c>"_s,
            u"<c><n>C.N.P.J: "_s + FormataCpfCnpj(TextFold::digitsOnly(r.CNPJCPF())) +
                u"</N></c>"_s,
            QString(),
            u"<c><n>Valor por Extenso:</N></c>"_s,
            u"<c><n><e>"_s + ValorPorExtenso(r.VALOR()) + u"</e></N></c>"_s,
            QString(),
            c62(u"REFERENTE"_s),
            u"<c></linha_simples></c>"_s,
            u"<n></FA>"_s + x(r.REF1().toUpper()) + u"</N>"_s,
            u"<n></FA>"_s + x(r.REF2().toUpper()) + u"</N>"_s,
            u"<n></FA>"_s + x(r.REF3().toUpper()) + u"</N>"_s,
            QString(),
            QString(),
            QString(),
            u"<c><n>"_s + PreencheTexto(u"Data de Emissao:"_s, u" "_s, u"R"_s, 30) +
                PreencheTexto(u"__________________________       "_s, u" "_s, u"L"_s, 33) +
                u"</N></c>"_s,
            u"<c><n>"_s +
                PreencheTexto(hoje.toString(u"dd/MM/yyyy"_s), u" "_s, u"R"_s, 30) +
                PreencheTexto(CentralizaTexto(u".: Emitente :."_s, 33), u" "_s, u"L"_s, 15) +
                u"</N></c>"_s,
            QString(),
            QString(),
            QString()};
}

// A graphic receipt is passed on with all its arguments. The text modes use only Recibo, so
// copies, signature, supplier and date arguments have no effect there.
void TImpressaoDoDM::ImprimirRecibo(bool DuasVias, bool ModoGrafico, bool Assina, bool ParaFornecedor,
                                    const TT_RECIBO &Recibo, quint16 a, quint16 d, quint16 m, const QStringList &mes)
{
    if (ModoGrafico) {
        if (!ReciboGrafico)
            throw Error(u"O recibo gráfico não está disponível nesta instalação."_s);
        ReciboGrafico->ImprimirRecibo(DuasVias, ModoGrafico, Assina, ParaFornecedor, Recibo, a, d, m, mes);
        return;
    }
    // Company and date are read before the job starts, so the whole text is built outside it.
    const std::shared_ptr<const TT_EMP> empresa = m_empresa();
    const QDate hoje = Relogio->today();
    const QString modo = TCflSys::carregar().linha(1);
    if (modo == Modo40) {
        const QStringList texto = TextoDoRecibo40(*empresa, Recibo, hoje);
        ExecutarImpressao([&] {
            // The job has a printer object of its own, separate from the one ImprimirTexto uses.
            TVIVoPosPrinter p;
            ConfigurarPosPrinter(p);
            // The port comes from the settings, so a text-file destination is known only after
            // configuring. This return leaves the lambda, not ImprimirRecibo.
            if (TryWriteTextPrinterDestination(p.Porta(), texto.join(u"\r\n"_s), false))
                return;
            p.Ativar();
            try {
                p.Buffer.setText(texto.join(u'\n'));
                p.Imprimir(QString(), false, true, true, 1);
                // The paper is fed and cut after the receipt, so it can be torn off.
                p.PularLinhas(5);
                // Unlike in ImprimirTexto, a failure to feed or cut reaches the caller after the
                // port is closed.
                p.CortarPapel(true);
            } catch (...) {
                p.Desativar();
                throw;
            }
            p.Desativar();
        });
        return;
    }
    if (modo == Modo80) {
        if (!ImpressaoMatricial)
            throw Error(u"A impressão matricial não está disponível nesta instalação."_s);
        ImpressaoMatricial->Imprimir(u"Impressão do Recibo :"_s + zeros(Recibo.RECNO(), 6),
                                     TextoDoRecibo80(*empresa, Recibo, hoje));
        return;
    }
    throw Error(modo.trimmed().isEmpty()
                    ? QStringLiteral("O modo de impressão do terminal não está configurado (linha 1 do cfl.sys): "
                                     "o recibo não foi impresso.")
                    : QStringLiteral("Modo de impressão desconhecido na linha 1 do cfl.sys: \"%1\" (use \"%2\" ou "
                                     "\"%3\"); o recibo não foi impresso.")
                          .arg(modo, Modo40, Modo80));
}

void TImpressaoDoDM::ImprimirOrcamento(const TT_ORC &T_ORC)
{
    ImprimirOrcamentoComLogo(T_ORC, 0);
}

void TImpressaoDoDM::ImprimirOrcamentoComLogo(const TT_ORC &T_ORC, int empresaDoLogo)
{
    const std::shared_ptr<const TT_EMP> empresa = m_empresa();
    const bool representacao = empresa->REPRESN() == QLatin1String("S");
    // REPRESN "S" selects RelatorioOrcamento and any other value PropostaLivre. Only the selected
    // report has to be set; the other may be null.
    const std::shared_ptr<IRelatorioDeOrcamento> &relatorio = representacao ? RelatorioOrcamento : PropostaLivre;
    if (!relatorio)
        throw Error(u"O relatório de orçamento não está disponível nesta instalação."_s);
    relatorio->ImprimirOrcamentoComLogo(T_ORC, empresaDoLogo);
}

} // namespace vx::devices
