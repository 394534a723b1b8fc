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

namespace vx::devices {

namespace {

using M = TVIVoPosPrinterModelo;

constexpr int ModeloMaximo = 13;
const QString Modo40 = QStringLiteral("MODO TEXTO 40 cols");
const QString Modo80 = QStringLiteral("MODO TEXTO 80 cols");
// The receipt printer's log, in the home's log folder.
const QString ArquivoDeLog = QStringLiteral("Log/PosPrinter.log");

QString zeros(qint64 n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }

bool lerBool(const QString &valor, bool padrao)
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

// The terminal's settings file, named like the program with ".ini".
IniFile configuracaoDoTerminal()
{
    return IniFile::load(VendrixHome::file(VendrixHome::programName() + QStringLiteral(".ini")));
}

// What depends on the model: the Bematech keeps its port open and prints at once.
void ajustesDoModelo(TVIVoPosPrinter &p, int modelo)
{
    p.Device().SendBytesCount = 0;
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

QString LimparTextoParaImpressao(const QString &texto)
{
    QString t = texto;
    t.replace(QChar(0x2018), u'\'').replace(QChar(0x2019), u'\'');
    t.replace(QChar(0x201C), u'"').replace(QChar(0x201D), u'"');
    t.replace(QChar(0x2013), u'-').replace(QChar(0x2014), u'-');
    t.replace(QChar(0x2022), u'*');
    t.replace(QChar(0x2026), QLatin1String("..."));
    t.replace(QChar(0x00A0), u' ');
    for (QChar &c : t) {
        const char16_t u = c.unicode();
        const bool mantem = u == 9 || u == 10 || u == 13 || u == 14 || u == 15 || u == 18 || u == 27 ||
                            (u >= 32 && u <= 126) || (u >= 160 && u <= 255);
        if (!mantem)
            c = u'?';
    }
    return t;
}

TImpressaoDoDM::TImpressaoDoDM(Empresa empresaAtual)
    : m_empresa(std::move(empresaAtual)), m_posPrinter1(std::make_unique<TVIVoPosPrinter>())
{
}

TImpressaoDoDM::~TImpressaoDoDM() = default;

// ------------------------------------------------------------------ settings

void TImpressaoDoDM::ConfigurarPosPrinter(TVIVoPosPrinter &p, const QString &APorta)
{
    const IniFile ini = configuracaoDoTerminal();
    const QString secao = QStringLiteral("CONFIG");
    bool ok = false;
    int modelo = ini.value(secao, QStringLiteral("Modelo"), QStringLiteral("0")).trimmed().toInt(&ok);
    if (!ok || modelo < 0 || modelo > ModeloMaximo)
        modelo = 0;
    QString porta = ini.value(secao, QStringLiteral("Porta"), QStringLiteral("COM1"));
    if (!APorta.trimmed().isEmpty())
        porta = APorta.trimmed();
    p.setModelo(M(modelo));
    p.setPorta(porta);

    const int baud = ini.value(secao, QStringLiteral("Baud"), QStringLiteral("9600")).trimmed().toInt(&ok);
    p.Device().Baud = ok ? baud : 9600;
    p.setIgnorarTags(lerBool(ini.value(secao, QStringLiteral("IgnorarTagsFormatacao")), false));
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
    ajustesDoModelo(p, modelo);

    const QString cfl = TCflSys::arquivo();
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
    if (n >= 16 && linhas.linha(16).trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0) {
        p.LinhasEntreCupons = 5;
        p.EspacoEntreLinhas = 80;
    }
}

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
        if (ok && lido >= 0 && lido <= ModeloMaximo) {
            p.setModelo(M(lido));
            modelo = lido;
        }
    }
    p.EspacoEntreLinhas = modelo == int(M::ppEscBematech) ? 20 : 40;
    p.ArqLOG = ArquivoDeLog;
    p.LinhasBuffer = 0;
    p.ColunasFonteNormal = 42;
    p.ControlePorta = false;
    p.setTraduzirTags(true);
    p.setIgnorarTags(false);
    p.PaginaDeCodigo = TVIVoPosPaginaCodigo::pc850;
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
    const QString sufixo = QFileInfo(QString(p).replace(u'\\', u'/')).suffix().toLower();
    return sufixo == QLatin1String("txt") || sufixo == QLatin1String("log") || sufixo == QLatin1String("prn");
}

QString TImpressaoDoDM::NormalizePrinterPreviewText(const QString &AValue)
{
    QString t = LimparTextoParaImpressao(AValue);
    // The QR settings blocks print nothing; their values must not land in
    // the text either (the type block would leave a stray "2").
    for (const char *bloco : {"qrcode_error", "qrcode_tipo", "qrcode_largura"}) {
        const QString abre = QStringLiteral("<%1>").arg(QLatin1String(bloco));
        const QString fecha = QStringLiteral("</%1>").arg(QLatin1String(bloco));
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
    t.replace(QStringLiteral("</linha_simples>"), u'\n' + QString(48, u'-') + u'\n', Qt::CaseInsensitive);
    t.replace(QStringLiteral("</linha_dupla>"), u'\n' + QString(48, u'=') + u'\n', Qt::CaseInsensitive);
    t.replace(QStringLiteral("</corte_total>"), QStringLiteral("\n\n"), Qt::CaseInsensitive);
    t.replace(QStringLiteral("<qrcode>"), QStringLiteral("QR Code: "), Qt::CaseInsensitive);
    t.replace(QStringLiteral("</qrcode>"), QString(), Qt::CaseInsensitive);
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
    for (QString linha : semTags.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        while (linha.endsWith(u' ') || linha.endsWith(u'\t'))
            linha.chop(1);
        vazias = linha.isEmpty() ? vazias + 1 : 0;
        if (vazias > 2)
            continue;
        linhas << linha;
    }
    return linhas.join(QStringLiteral("\r\n")).trimmed();
}

void TImpressaoDoDM::WritePrinterPreviewToFile(const QString &APath, const QString &AValue)
{
    const QString caminho = ArquivoDeImpressao(APath.trimmed());
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    const QByteArray bytes = TextFile::encode(NormalizePrinterPreviewText(AValue) + QStringLiteral("\r\n"), "windows-1252");
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
}

bool TImpressaoDoDM::TryWriteTextPrinterDestination(const QString &APorta, const QString &AValue, bool ASalvarUltimaImp)
{
    if (!IsTextFilePrinterDestination(APorta))
        return false;
    WritePrinterPreviewToFile(APorta, AValue);
    if (ASalvarUltimaImp)
        WritePrinterPreviewToFile(QStringLiteral("UltimaImp.txt"), AValue);
    return true;
}

// ------------------------------------------------------------------ printing

void TImpressaoDoDM::ImprimirTexto(const QStringList &Texto, const QString &porta)
{
    const QString texto = Texto.join(QStringLiteral("\r\n"));
    if (TryWriteTextPrinterDestination(porta, texto, false))
        return;
    ExecutarImpressao([&] {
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
                p.GravarLog(QStringLiteral("Falha ao cortar o papel: ") + e.message());
            }
            if (p.Modelo() != M::ppEscBematech) {
                // Sent through the port itself, whatever kind of port it is.
                p.Device().EnviaString(QByteArray("\x1Bw"));
                if (p.ControlePorta)
                    p.Device().Desativar();
            }
        } catch (...) {
            p.Desativar();
            throw;
        }
        p.Desativar();
    });
}

QStringList TImpressaoDoDM::TextoDoRecibo80(const TT_EMP &e, const TT_RECIBO &r, const QDate &hoje)
{
    const QString si = QStringLiteral("\x0F"), so = QStringLiteral("\x0E"), esc = QStringLiteral("\x1B"),
                  dc2 = QStringLiteral("\x12");
    const QString regua(79, u'-');
    const QString nome = e.FANTEMP().trimmed().isEmpty() ? e.DEEMP().trimmed() : e.FANTEMP().trimmed();
    return {si + so + QString::number(e.CDEMP()) + QStringLiteral(" -") + nome,
            si + so + e.ENDEMP() + QStringLiteral(" N. ") + e.NUMEMP() + u' ' + e.BAIEMP(),
            si + so + e.CIDEMP() + QStringLiteral(" / ") + e.ESTEMP() + QStringLiteral(" Fone:") + e.FONEMP(),
            esc + dc2,
            esc + dc2 + regua,
            esc + dc2,
            si + so + QStringLiteral("                    RECIBO ") + zeros(r.RECNO(), 6) +
                QStringLiteral("      Valor R$: ") + r.VALOR().toString(2) + dc2,
            esc + dc2 + regua,
            esc + dc2,
            QString(),
            QStringLiteral("CLIENTE: ") + r.DECLI(),
            QStringLiteral("C.N.P.J: ") + r.CNPJCPF(),
            QString(),
            QStringLiteral("Valor por Extenso:"),
            ValorPorExtenso(r.VALOR()),
            QString(),
            QStringLiteral("      Referente"),
            QStringLiteral("        ") + r.REF1(),
            QStringLiteral("        ") + r.REF2(),
            QStringLiteral("        ") + r.REF3(),
            QString(),
            QString(),
            QString(),
            QStringLiteral("Data de Emissao:                                    ___________________________"),
            hoje.toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral("                                               Emitente"),
            QString(),
            QString(),
            QString(),
            regua,
            QStringLiteral("\x0C")};
}

QStringList TImpressaoDoDM::TextoDoRecibo40(const TT_EMP &e, const TT_RECIBO &r, const QDate &hoje)
{
    // Names, addresses and references are data: escaped, they print as written.
    auto x = [](const QString &t) { return EscaparTexto(t); };
    const QString nome = e.FANTEMP().trimmed().isEmpty() ? e.DEEMP().trimmed() : e.FANTEMP().trimmed();
    auto c62 = [&](const QString &t) {
        return QStringLiteral("<c><n>") + CentralizaTexto(t, 62) + QStringLiteral("</N></c>");
    };
    auto a48 = [&](const QString &t) {
        return QStringLiteral("<a><n>") + CentralizaTexto(t, 48) + QStringLiteral("</N></a>");
    };
    const QString valor = r.VALOR().toString(2);
    return {c62(x(QString::number(e.CDEMP()) + QStringLiteral(" -") + nome)),
            c62(x(e.ENDEMP().trimmed() + QStringLiteral(" N. ") + e.NUMEMP().trimmed() + u' ' + e.BAIEMP().trimmed())),
            c62(x(e.CIDEMP().trimmed() + QStringLiteral(" / ") + e.ESTEMP().trimmed())),
            c62(x(QStringLiteral(" Fone: (") + e.DDDEMP().trimmed() + QStringLiteral(") ") + FormataTelefone(e.FONEMP()))),
            QString(),
            QStringLiteral("<c></linha_simples></c>"),
            QString(),
            a48(QStringLiteral("RECIBO ") + zeros(r.RECNO(), 6)),
            a48(QStringLiteral("Valor R$: ") + valor),
            QString(),
            QString(),
            QStringLiteral("<c><n>CLIENTE: ") + x(r.DECLI()) + QStringLiteral("</N></c>"),
            QStringLiteral("<c><n>C.N.P.J: ") + FormataCpfCnpj(TextFold::digitsOnly(r.CNPJCPF())) +
                QStringLiteral("</N></c>"),
            QString(),
            QStringLiteral("<c><n>Valor por Extenso:</N></c>"),
            QStringLiteral("<c><n><e>") + ValorPorExtenso(r.VALOR()) + QStringLiteral("</e></N></c>"),
            QString(),
            c62(QStringLiteral("REFERENTE")),
            QStringLiteral("<c></linha_simples></c>"),
            QStringLiteral("<n></FA>") + x(r.REF1().toUpper()) + QStringLiteral("</N>"),
            QStringLiteral("<n></FA>") + x(r.REF2().toUpper()) + QStringLiteral("</N>"),
            QStringLiteral("<n></FA>") + x(r.REF3().toUpper()) + QStringLiteral("</N>"),
            QString(),
            QString(),
            QString(),
            QStringLiteral("<c><n>") + PreencheTexto(QStringLiteral("Data de Emissao:"), QStringLiteral(" "), QStringLiteral("R"), 30) +
                PreencheTexto(QStringLiteral("__________________________       "), QStringLiteral(" "), QStringLiteral("L"), 33) +
                QStringLiteral("</N></c>"),
            QStringLiteral("<c><n>") +
                PreencheTexto(hoje.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral(" "), QStringLiteral("R"), 30) +
                PreencheTexto(CentralizaTexto(QStringLiteral(".: Emitente :."), 33), QStringLiteral(" "), QStringLiteral("L"), 15) +
                QStringLiteral("</N></c>"),
            QString(),
            QString(),
            QString()};
}

void TImpressaoDoDM::ImprimirRecibo(bool DuasVias, bool ModoGrafico, bool Assina, bool ParaFornecedor,
                                    const TT_RECIBO &Recibo, quint16 a, quint16 d, quint16 m, const QStringList &mes)
{
    if (ModoGrafico) {
        if (!ReciboGrafico)
            throw Error(QStringLiteral("O recibo gráfico não está disponível nesta instalação."));
        ReciboGrafico->ImprimirRecibo(DuasVias, ModoGrafico, Assina, ParaFornecedor, Recibo, a, d, m, mes);
        return;
    }
    const std::shared_ptr<const TT_EMP> empresa = m_empresa();
    const QDate hoje = Relogio->today();
    const QString modo = TCflSys::carregar().linha(1);
    if (modo == Modo40) {
        const QStringList texto = TextoDoRecibo40(*empresa, Recibo, hoje);
        ExecutarImpressao([&] {
            TVIVoPosPrinter p;
            ConfigurarPosPrinter(p);
            if (TryWriteTextPrinterDestination(p.Porta(), texto.join(QStringLiteral("\r\n")), false))
                return;
            p.Ativar();
            try {
                p.Buffer.setText(texto.join(u'\n'));
                p.Imprimir(QString(), false, true, true, 1);
                // The paper is fed and cut after the receipt, so it can be torn off.
                p.PularLinhas(5);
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
            throw Error(QStringLiteral("A impressão matricial não está disponível nesta instalação."));
        ImpressaoMatricial->Imprimir(QStringLiteral("Impressão do Recibo :") + zeros(Recibo.RECNO(), 6),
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
    const std::shared_ptr<const TT_EMP> empresa = m_empresa();
    const bool representacao = empresa->REPRESN() == QLatin1String("S");
    const std::shared_ptr<IRelatorioDeOrcamento> &relatorio = representacao ? RelatorioOrcamento : PropostaLivre;
    if (!relatorio)
        throw Error(QStringLiteral("O relatório de orçamento não está disponível nesta instalação."));
    relatorio->ImprimirOrcamento(T_ORC);
}

} // namespace vx::devices
