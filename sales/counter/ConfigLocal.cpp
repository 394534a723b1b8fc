/*
 * Moves the terminal's settings between two files and two in-memory forms. CarregarConfigLocal
 * fills the text-only TConfigLocal for the running program, taking section "CONFIG" of the .ini
 * first and then the numbered lines of cfl.sys. The settings dialog uses the other path:
 * LerConfiguracaoLocal turns both sources into typed fields, and GravarSecaoConfig and
 * LinhasDoCflSys turn them back into keys and lines. Line positions and key names are the contract
 * between these functions, so a change to one needs the same change in the others.
 */
#include "sales/counter/ConfigLocal.h"

#include "core/util/Celulas.h"
#include "core/util/CflSys.h"
#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "core/util/VendrixHome.h"

#include <QFile>

namespace vx::sales {

namespace {

const QString Secao = QStringLiteral("CONFIG");

QString booleano(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Accepts "1", "true" and "S", the last two in either case, with blanks around them ignored.
// Anything else, an empty text included, is off. GravarSecaoConfig writes only "1" or "0", so the
// other forms matter for values written elsewhere.
bool ligado(const QString &v)
{
    const QString t = v.trimmed();
    return t == u"1" || t.compare(u"true", Qt::CaseInsensitive) == 0 || t.compare(u"S", Qt::CaseInsensitive) == 0;
}

// Gives -1 for an empty or non-numeric text, the value the dialog's fields use for "no choice".
// Callers that need a real position clamp it afterwards: "abc" gives -1, which becomes 0 for the
// printer model.
int indice(const QString &v)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? n : -1;
}

} // namespace

QString ArquivoDeConfiguracaoLocal()
{
    return VendrixHome::file(VendrixHome::programName() + QStringLiteral(".ini"));
}

QStringList ModelosDeImpressora()
{
    // A model is stored as its position here, so "2" in the settings means ppEscBematech. Add new
    // models at the end, and to NomesDosModelosDeImpressora too; inserting one in the middle would
    // change the meaning of settings already saved.
    return {QStringLiteral("ppTexto"),      QStringLiteral("ppEscPosEpson"), QStringLiteral("ppEscBematech"),
            QStringLiteral("ppEscDaruma"),  QStringLiteral("ppEscVox"),      QStringLiteral("ppEscDiebold"),
            QStringLiteral("ppEscEpsonP2"), QStringLiteral("ppCustomPos"),   QStringLiteral("ppEscPosStar"),
            QStringLiteral("ppEscZJiang"),  QStringLiteral("ppEscGPrinter"), QStringLiteral("ppEscDatecs"),
            QStringLiteral("ppEscSunmi"),   QStringLiteral("ppExterno")};
}

QStringList NomesDosModelosDeImpressora()
{
    // In the order of ModelosDeImpressora: the settings keep the position.
    return {QStringLiteral("Texto puro (sem comandos)"), QStringLiteral("ESC/POS Epson"), QStringLiteral("Bematech"),
            QStringLiteral("Daruma"),  QStringLiteral("Vox"),          QStringLiteral("Diebold"),
            QStringLiteral("Epson P2"), QStringLiteral("Personalizada"), QStringLiteral("ESC/POS Star"),
            QStringLiteral("ZJiang"),  QStringLiteral("GPrinter"),     QStringLiteral("Datecs"),
            QStringLiteral("Sunmi"),   QStringLiteral("Externa")};
}

QStringList ModosDeImpressao()
{
    return {QStringLiteral("MODO GRÁFICO"), QStringLiteral("MODO GRÁFICO 2 COLUNAS"), QStringLiteral("MODO TEXTO 80 cols"),
            QStringLiteral("MODO TEXTO 40 cols")};
}

QStringList ImpressorasFiscais()
{
    return {QStringLiteral("NENHUMA"), QStringLiteral("SWEDA"), QStringLiteral("SWEDA ST100"),
            QStringLiteral("BEMATECH"), QStringLiteral("YANCO"), QStringLiteral("DARUMA")};
}

// Failures become texts in the returned list, and what was set before a failure stays set. A
// missing .ini ends the load at once, before cfl.sys is looked at, and leaves the settings
// untouched; a missing or unreadable cfl.sys keeps what the .ini gave.
QStringList CarregarConfigLocal(TConfigLocal &c, const QString &ini, const QString &cfl)
{
    QStringList mensagens;
    try {
        if (!QFile::exists(ini)) {
            mensagens << QStringLiteral("Arquivo de configuração não encontrado: ") + ini;
            return mensagens;
        }
        IniFile f;
        // An .ini that exists but can't be read does not end the load: f stays empty, so the
        // defaults below are used, and cfl.sys is still read.
        try {
            f = IniFile::load(ini);
        } catch (const Error &e) {
            mensagens << QStringLiteral("Erro ao ler %1/%2: %3").arg(Secao, QStringLiteral("Modelo"), e.message());
        }
        c.SetModeloPP(f.value(Secao, QStringLiteral("Modelo"), QStringLiteral("0")));
        c.SetPortaPP(f.value(Secao, QStringLiteral("Porta"), QStringLiteral("COM1")));
        c.SetVelocidadePP(f.value(Secao, QStringLiteral("Baud"), QStringLiteral("9600")));
        c.SetIgnorarFormatacao(f.value(Secao, QStringLiteral("IgnorarTagsFormatacao"), QStringLiteral("0")));
        c.SetImpUmaLinha(f.value(Secao, QStringLiteral("ImprimirItem1Linha"), QStringLiteral("0")));
        c.SetLogoLocal(f.value(Secao, QStringLiteral("Logo")));
        c.SetDanfe(f.value(Secao, QStringLiteral("ArquivoDanfe")));
        c.SetDanfeResumido(f.value(Secao, QStringLiteral("DANFCeResumido"), QStringLiteral("N")));
        c.SetImprimirCondensado(f.value(Secao, QStringLiteral("ImprimirCondensado"), QStringLiteral("0")));
        c.SetImpDescAcrescNoItem(f.value(Secao, QStringLiteral("ImprimirDescAcresItem"), QStringLiteral("0")));
        c.SetViaConsumidor(f.value(Secao, QStringLiteral("ViaConsumidor"), QStringLiteral("0")));
        c.SetAbrirgaveta(f.value(Secao, QStringLiteral("AbrirGaveta"), QStringLiteral("0")));
        // The property takes its value from the key "DanfePor". GravarSecaoConfig writes the same
        // number under "DanfeModoGrafico" as well, but neither reader here looks at that key.
        c.SetDanfeModoGrafico(f.value(Secao, QStringLiteral("DanfePor"), QStringLiteral("0")));
        c.SetMargemDir(f.value(Secao, QStringLiteral("MargemDir")));
        c.SetMargemEsq(f.value(Secao, QStringLiteral("MargemEsq")));

        // An empty path means the default cfl.sys; a caller passes its own path to read another
        // file.
        const QString linhas = cfl.isEmpty() ? TCflSys::arquivo() : cfl;
        if (!QFile::exists(linhas)) {
            mensagens << QStringLiteral("Arquivo cfl.sys não encontrado.");
            return mensagens;
        }
        TCflSys l;
        try {
            l = TCflSys::carregar(linhas);
        } catch (const Error &e) {
            mensagens << QStringLiteral("Erro ao ler cfl.sys: ") + e.message();
            return mensagens;
        }
        c.SetModoPrint(l.linha(1));
        c.SetECF(l.linha(2));
        c.SetTela(l.linha(4));
        c.SetMinutos(l.linha(5));
        c.SetModoPrintIdx(l.linha(6));
        c.SetECFIdx(l.linha(7));
        c.SetPortaIdx(l.linha(8));
        c.SetUltNFC(l.linha(9));
        c.SetUserieNFC(l.linha(10));
        c.SetSrvLocal(l.linha(12));
        c.SetPedeSrv(l.linha(13));
        c.SetCarregaVE(l.linha(14));
        // Replaces the model already set from the key "Modelo", so cfl.sys wins whenever it can be
        // read. The dialog saves the same number to both places.
        c.SetModeloPP(l.linha(15));
        c.SetAlturaLinha(l.linha(16));
    } catch (const Error &e) {
        mensagens << QStringLiteral("Erro crítico ao carregar configurações locais: ") + e.message();
    }
    return mensagens;
}

QStringList LinhasDoCflSys(const DadosDaConfiguracaoLocal &d, const QString &ultNFCDaEmpresa,
                           const QString &serieDaEmpresa)
{
    // An index outside the list gives an empty line instead of an out-of-range access, which
    // covers the -1 of "no choice".
    const auto escolha = [](const QStringList &opcoes, int i) { return i >= 0 && i < opcoes.size() ? opcoes.at(i) : QString(); };
    const auto idx = [](int i) { return i >= 0 ? QString::number(i) : QString(); };
    const QString ult = d.ultNFC.trimmed().isEmpty() ? ultNFCDaEmpresa : d.ultNFC.trimmed();
    const QString serie = d.serieNFC.trimmed().isEmpty() ? serieDaEmpresa : d.serieNFC.trimmed();
    return {escolha(ModosDeImpressao(), d.modoPrint),
            escolha(ImpressorasFiscais(), d.ecf),
            d.porta,
            MarcaSN(d.tela),
            QStringLiteral("%1").arg(d.minutos, 2, 10, QChar(u'0')),
            idx(d.modoPrint),
            idx(d.ecf),
            idx(d.portaIdx),
            ult,
            serie,
            QStringLiteral("STATUS ECF=FECHADO"),
            d.srvLocal,
            MarcaSN(d.pedeSrv),
            MarcaSN(d.carregaVE),
            QString::number(d.modelo),
            MarcaSN(d.alturaDupla)};
}

// Flags are written as "1" or "0", and the model and DanfePor as positions. These key names must
// match the ones both readers ask for.
void GravarSecaoConfig(IniFile &ini, const DadosDaConfiguracaoLocal &d)
{
    ini.setValue(Secao, QStringLiteral("Modelo"), QString::number(d.modelo));
    ini.setValue(Secao, QStringLiteral("Porta"), d.porta);
    ini.setValue(Secao, QStringLiteral("Baud"), d.baud);
    ini.setValue(Secao, QStringLiteral("Logo"), d.logo);
    ini.setValue(Secao, QStringLiteral("ImprimirItem1Linha"), booleano(d.itemEmUmaLinha));
    ini.setValue(Secao, QStringLiteral("DANFCeResumido"), booleano(d.danfeResumido));
    ini.setValue(Secao, QStringLiteral("IgnorarTagsFormatacao"), booleano(d.ignorarTags));
    ini.setValue(Secao, QStringLiteral("ImprimirDescAcresItem"), booleano(d.descAcresNoItem));
    ini.setValue(Secao, QStringLiteral("DanfePor"), QString::number(d.danfePor));
    ini.setValue(Secao, QStringLiteral("MargemEsq"), d.margemEsq);
    ini.setValue(Secao, QStringLiteral("MargemDir"), d.margemDir);
    ini.setValue(Secao, QStringLiteral("ArquivoDanfe"), d.arquivoDanfe);
    ini.setValue(Secao, QStringLiteral("ViaConsumidor"), booleano(d.viaConsumidor));
    ini.setValue(Secao, QStringLiteral("AbrirGaveta"), booleano(d.abrirGaveta));
    ini.setValue(Secao, QStringLiteral("DanfeModoGrafico"), QString::number(d.danfePor));
    ini.setValue(Secao, QStringLiteral("ImprimirCondensado"), booleano(d.condensado));
}

DadosDaConfiguracaoLocal LerConfiguracaoLocal(const IniFile &ini, const QStringList &cfl, const QString &danfePadrao)
{
    DadosDaConfiguracaoLocal d;
    // A missing, non-numeric or negative model falls back to 0, plain text. There is no upper
    // limit here.
    d.modelo = qMax(0, indice(ini.value(Secao, QStringLiteral("Modelo"), QStringLiteral("0"))));
    d.porta = ini.value(Secao, QStringLiteral("Porta"), QStringLiteral("COM1"));
    d.baud = ini.value(Secao, QStringLiteral("Baud"), QStringLiteral("9600"));
    d.logo = ini.value(Secao, QStringLiteral("Logo"));
    d.itemEmUmaLinha = ligado(ini.value(Secao, QStringLiteral("ImprimirItem1Linha")));
    d.danfeResumido = ligado(ini.value(Secao, QStringLiteral("DANFCeResumido")));
    d.ignorarTags = ligado(ini.value(Secao, QStringLiteral("IgnorarTagsFormatacao")));
    d.descAcresNoItem = ligado(ini.value(Secao, QStringLiteral("ImprimirDescAcresItem")));
    d.viaConsumidor = ligado(ini.value(Secao, QStringLiteral("ViaConsumidor")));
    d.abrirGaveta = ligado(ini.value(Secao, QStringLiteral("AbrirGaveta")));
    d.condensado = ligado(ini.value(Secao, QStringLiteral("ImprimirCondensado")));
    d.danfePor = qMax(0, indice(ini.value(Secao, QStringLiteral("DanfePor"), QStringLiteral("0"))));
    d.margemEsq = ini.value(Secao, QStringLiteral("MargemEsq"), QStringLiteral("0"));
    d.margemDir = ini.value(Secao, QStringLiteral("MargemDir"), QStringLiteral("0"));
    d.arquivoDanfe = ini.value(Secao, QStringLiteral("ArquivoDanfe"), danfePadrao);
    // n starts at 1. A line past the end of a short or empty list reads as empty, which gives
    // false for the flags and -1 for the positions.
    const auto linha = [&cfl](int n) { return n <= cfl.size() ? cfl.at(n - 1) : QString(); };
    d.tela = linha(4) == u"S";
    // Kept within 1 to 30: "07" gives 7, "45" gives 30, and "abc" becomes -1 and then 1. An empty
    // line gives 1.
    d.minutos = linha(5).trimmed().isEmpty() ? 1 : qBound(1, indice(linha(5)), 30);
    d.modoPrint = indice(linha(6));
    d.ecf = indice(linha(7));
    d.portaIdx = indice(linha(8));
    d.ultNFC = linha(9);
    d.serieNFC = linha(10);
    d.srvLocal = linha(12);
    d.pedeSrv = linha(13) == u"S";
    d.carregaVE = linha(14) == u"S";
    d.alturaDupla = linha(16) == u"S";
    return d;
}

} // namespace vx::sales
