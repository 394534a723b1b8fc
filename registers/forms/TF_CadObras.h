#pragma once

#include "core/util/QtForward.h"
#include "registers/customers/CadastroDeObras.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Cadastro de Obras": a customer's works. Tag 1 (the sales confirmation)
// starts from the customer in `cdcli`.
class TF_CadObras final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_CadObras(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_CadObras() override;

    int Tag = 0;
    QString cdcli;

    bool DBEdit2Exit();
    bool DBEdit14Exit();
    bool DBEdit4Exit();
    bool edufExit();
    void CarregarBairros();
    void Button3Click();
    void Button2Click();

    QTabWidget *pgc = nullptr;
    QLineEdit *edCodigo = nullptr, *edDescricao = nullptr, *edCliente = nullptr, *edEndereco = nullptr, *edPref = nullptr,
              *edCep = nullptr, *edOrcamento = nullptr, *edEngResp = nullptr, *edFone = nullptr, *edCelular = nullptr,
              *edInicio = nullptr, *edPrevisao = nullptr, *edFinalizacao = nullptr, *edEmail = nullptr;
    QComboBox *cbEmpresa = nullptr, *cbUF = nullptr, *cbCidade = nullptr, *cbBairro = nullptr;
    QLabel *lbCliente = nullptr;
    QCheckBox *chkAtiva = nullptr, *chkGerarCR = nullptr;
    QPlainTextEdit *memoObs = nullptr;
    QPushButton *btF2Obra = nullptr, *btF2Cliente = nullptr, *Button3 = nullptr, *Button2 = nullptr, *Button4 = nullptr;
    // "+" beside the city and the district: their registers.
    QPushButton *btMaisCidade = nullptr, *btMaisBairro = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrar(const Obra &o);
    // Whether the focus left a box for another control of this form, not
    // for "Salvar", "Fechar", a lookup button clicked or another window:
    // only then do the boxes' exit checks speak.
    bool saiuParaOutroControle(Qt::FocusReason razao) const;
    void abrirCadastro(const QString &item);
    // The state's cities into the city box, its text kept; how many.
    int preencherCidades(const QString &uf);
    CadastroDeObras cadastro();
    shell::IContextoDoMenu &m_contexto;
    Obra m_obra;
    int m_empcli = 0;
    bool m_primeiraVez = true;
    bool m_recusando = false;
};

} // namespace vx::registers
