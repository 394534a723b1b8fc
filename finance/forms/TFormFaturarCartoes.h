#pragma once

#include "core/util/QtForward.h"
#include "finance/receivables/FaturamentoDeCartoes.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Faturar para Contas a Receber": the card sales of the other sales
// system turned into receivable titles billed to the card operator.
class TFormFaturarCartoes final : public QDialog
{
    Q_OBJECT
public:
    using FonteDoOutroSistema = std::function<std::unique_ptr<IVendasDoOutroSistema>()>;

    explicit TFormFaturarCartoes(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TFormFaturarCartoes() override;

    // Where the other system's sales are read; by default its database of
    // the settings. Tests give their own.
    FonteDoOutroSistema fonte;

    QLineEdit *edtEmpresa, *edtDataInicial, *edtDataFinal, *Edit1;
    QLabel *lbemp, *lblTotal;
    QTableWidget *grade;
    QPushButton *Button3, *Button1, *Button2;  // Consultar, Faturar, Fechar

    void Button3Click();
    void Button1Click();
    bool edtEmpresaExit();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    IVendasDoOutroSistema &outro();
    FaturamentoDeCartoes faturamento();

    shell::IContextoDoMenu &m_contexto;
    std::unique_ptr<IVendasDoOutroSistema> m_outro;
    bool m_avisandoEmpresa = false;
};

} // namespace vx::finance::forms
