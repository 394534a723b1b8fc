#pragma once

#include "core/dm/ImpressaoDoDM.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/util/Clock.h"
#include "core/util/IniFile.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>

namespace vx {
class TT_EMP;
}

namespace vx::devices {

class TVIVoPosPrinter;

// The graphic receipt report (sales reports); meanwhile devices/forms has one.
class IReciboGrafico
{
public:
    virtual ~IReciboGrafico() = default;
    virtual void ImprimirRecibo(bool DuasVias, bool ModoGrafico, bool Assina, bool ParaFornecedor,
                                const TT_RECIBO &Recibo, quint16 a, quint16 d, quint16 m, const QStringList &mes) = 0;
};

// A quote report: the free-form proposal (sales orders) or the quote report
// (order consultation).
class IRelatorioDeOrcamento
{
public:
    virtual ~IRelatorioDeOrcamento() = default;
    virtual void ImprimirOrcamento(const TT_ORC &T_ORC) = 0;
    // With the logo and letterhead of `empresaDoLogo` (0: the quote's own);
    // a layout without a company letterhead prints as ImprimirOrcamento.
    virtual void ImprimirOrcamentoComLogo(const TT_ORC &T_ORC, int empresaDoLogo)
    {
        (void)empresaDoLogo;
        ImprimirOrcamento(T_ORC);
    }
};

// The dot-matrix print dialog of the application shell.
class IImpressaoMatricial
{
public:
    virtual ~IImpressaoMatricial() = default;
    virtual void Imprimir(const QString &caption, const QStringList &linhas) = 0;
};

// The data module's printouts on the receipt printer: settings from the
// terminal's ".ini" and "cfl.sys", text-file destinations, tagged text,
// payment receipts and quotes. The print jobs run on a worker thread.
class TImpressaoDoDM : public IImpressaoDoDM
{
public:
    using Empresa = std::function<std::shared_ptr<const TT_EMP>()>;
    explicit TImpressaoDoDM(Empresa empresaAtual);
    ~TImpressaoDoDM() override;

    std::shared_ptr<IReciboGrafico> ReciboGrafico;
    std::shared_ptr<IRelatorioDeOrcamento> PropostaLivre;
    std::shared_ptr<IRelatorioDeOrcamento> RelatorioOrcamento;
    std::shared_ptr<IImpressaoMatricial> ImpressaoMatricial;
    const Clock *Relogio = &SystemClock::instance();

    // The module's own receipt printer.
    TVIVoPosPrinter &VIVoPosPrinter1() { return *m_posPrinter1; }

    void ImprimirTexto(const QStringList &Texto, const QString &porta) override;
    void ImprimirRecibo(bool DuasVias, bool ModoGrafico, bool Assina, bool ParaFornecedor, const TT_RECIBO &Recibo,
                        quint16 a, quint16 d, quint16 m, const QStringList &mes) override;
    void ImprimirOrcamento(const TT_ORC &T_ORC) override;
    void ImprimirOrcamentoComLogo(const TT_ORC &T_ORC, int empresaDoLogo) override;

    static void ConfigurarPosPrinter(TVIVoPosPrinter &VIVoPosPrinter, const QString &APorta = {});
    // The terminal's settings file, named like the program with ".ini".
    static IniFile ConfiguracaoDoTerminal();
    // A flag of that file: "true"/"false" or a number; blank or unreadable: `padrao`.
    static bool LerBooleano(const QString &valor, bool padrao);
    static void configuraPrinter_bematech(TVIVoPosPrinter &VIVoPosPrinter);
    static bool IsTextFilePrinterDestination(const QString &APorta);
    static QString NormalizePrinterPreviewText(const QString &AValue);
    // Into a file below the Vendrix home, in Windows-1252 with CR LF.
    static void WritePrinterPreviewToFile(const QString &APath, const QString &AValue);
    static bool TryWriteTextPrinterDestination(const QString &APorta, const QString &AValue, bool ASalvarUltimaImp);

    // The two receipt texts, line by line.
    static QStringList TextoDoRecibo80(const TT_EMP &empresa, const TT_RECIBO &Recibo, const QDate &hoje);
    static QStringList TextoDoRecibo40(const TT_EMP &empresa, const TT_RECIBO &Recibo, const QDate &hoje);

private:
    Empresa m_empresa;
    std::unique_ptr<TVIVoPosPrinter> m_posPrinter1;
};

// The one cleaning of every text for the printers (core/shell).
using shell::LimparTextoParaImpressao;

} // namespace vx::devices
