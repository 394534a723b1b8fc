#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace vx {
class IniFile;
}

namespace vx::sales {

// The 28 terminal settings kept in memory, from "cfl.sys" and section
// "CONFIG" of the terminal's ".ini": (property, source).
#define VX_CONFIG_LOCAL(X)                                                                                             \
    X(ModoPrint) X(ECF) X(Tela) X(Minutos) X(ModoPrintIdx) X(ECFIdx) X(PortaIdx) X(UltNFC) X(UserieNFC) X(SrvLocal)  \
        X(PedeSrv) X(CarregaVE) X(AlturaLinha) X(ModeloPP) X(PortaPP) X(VelocidadePP) X(IgnorarFormatacao)           \
            X(ImpUmaLinha) X(LogoLocal) X(Danfe) X(DanfeResumido) X(ImprimirCondensado) X(ImpDescAcrescNoItem)        \
                X(ViaConsumidor) X(Abrirgaveta) X(DanfeModoGrafico) X(MargemDir) X(MargemEsq)

class TConfigLocal
{
public:
    static std::shared_ptr<TConfigLocal> New() { return std::make_shared<TConfigLocal>(); }
#define VX_CONFIG_LOCAL_PROPRIEDADE(nome)                                                                              \
    QString nome() const { return m_##nome; }                                                                          \
    void Set##nome(const QString &v) { m_##nome = v; }
    VX_CONFIG_LOCAL(VX_CONFIG_LOCAL_PROPRIEDADE)
#undef VX_CONFIG_LOCAL_PROPRIEDADE

private:
#define VX_CONFIG_LOCAL_CAMPO(nome) QString m_##nome;
    VX_CONFIG_LOCAL(VX_CONFIG_LOCAL_CAMPO)
#undef VX_CONFIG_LOCAL_CAMPO
};

// The terminal's settings file: the program's name with ".ini" in the
// Vendrix home.
QString ArquivoDeConfiguracaoLocal();

// Fills `config` from both files (CarregarConfigLocal). Nothing raises: the
// texts to show come back, in order ("Arquivo de configuração não
// encontrado: " + path; "Arquivo cfl.sys não encontrado."; …).
QStringList CarregarConfigLocal(TConfigLocal &config, const QString &ini = ArquivoDeConfiguracaoLocal(),
                                const QString &cfl = {});

// What the terminal-settings dialog edits.
struct DadosDaConfiguracaoLocal
{
    int modelo = 0;                 // 0 to 13
    QString porta = QStringLiteral("COM1");
    QString baud = QStringLiteral("9600");
    bool ignorarTags = false, itemEmUmaLinha = false, danfeResumido = false, condensado = false,
         descAcresNoItem = false, viaConsumidor = false, abrirGaveta = false;
    QString logo, arquivoDanfe;
    int danfePor = 0;               // 0 graphic, 1 text
    QString margemEsq = QStringLiteral("0"), margemDir = QStringLiteral("0");
    // cfl.sys
    int modoPrint = -1;             // -1: no choice
    int ecf = -1;
    int portaIdx = -1;
    bool tela = false;
    int minutos = 1;
    QString ultNFC, serieNFC;       // empty: the company's
    QString srvLocal;
    bool pedeSrv = false, carregaVE = false, alturaDupla = false;
};

QStringList ModelosDeImpressora();   // "ppTexto" … "ppExterno"
// What the settings screen shows for each model, in the same order.
QStringList NomesDosModelosDeImpressora();
QStringList ModosDeImpressao();      // "MODO GRÁFICO" … "MODO TEXTO 40 cols"
QStringList ImpressorasFiscais();    // "NENHUMA" … "DARUMA"

// The 16 lines of "cfl.sys", in the order of its layout; the company's last
// NFC-e number and series stand in for empty boxes.
QStringList LinhasDoCflSys(const DadosDaConfiguracaoLocal &d, const QString &ultNFCDaEmpresa,
                           const QString &serieDaEmpresa);
// Section "CONFIG" written from the dialog.
void GravarSecaoConfig(IniFile &ini, const DadosDaConfiguracaoLocal &d);
// The dialog loaded from section "CONFIG" (with the dialog's defaults) and
// from the line file.
DadosDaConfiguracaoLocal LerConfiguracaoLocal(const IniFile &ini, const QStringList &cfl,
                                             const QString &danfePadrao);

} // namespace vx::sales
