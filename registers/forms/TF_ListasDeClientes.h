#pragma once

#include "core/util/QtForward.h"
#include "registers/auxiliary/ListasDeClientes.h"
#include "core/entities/TT_VendasTMP.h"
#include "registers/customers/CadastroDeRedesSociais.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

class TeclasDoCadastro;

// A date box with the mask "##/##/####": empty when it shows only the mask.
// Throws vx::Error with `rotulo` and the text when it is no date.
std::optional<QDate> DataDaCaixa(const QLineEdit *caixa, const QString &rotulo);

// "Lista de Contratos Ativos".
class TF_ContrAtiv final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ContrAtiv(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_ContrAtiv() override;

    void CodigoExit();
    void OkClick();

    QLineEdit *edCliente = nullptr, *edInicio = nullptr, *edFim = nullptr;
    QLabel *lbNome = nullptr, *lbContratos = nullptr;
    QCheckBox *chkVencimento = nullptr, *chkNaoLiberados = nullptr;
    QPushButton *btF2 = nullptr, *btOk = nullptr, *btFechar = nullptr;
    QTableWidget *DBGrid1 = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void consultar();
    shell::IContextoDoMenu &m_contexto;
    TeclasDoCadastro *m_teclas = nullptr;
};

// "Registro de Redes Sociais": a new record, the one handed to the first
// execute(), or the one of the customer of the order handed to the second.
class TF_CadRedesSoc final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_CadRedesSoc(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_CadRedesSoc() override;

    int execute(const RedeSocial &registro);
    // The order comes back with the name typed in NomeIdCx when saved.
    TT_VendasTMP execute(const TT_VendasTMP &pedido);

    void NomeExit();
    void EmailExit();
    void VerificarRedeSocial(RedeDoContato rede, const QString &valor);
    void SalvarClick();

    QLineEdit *edNome = nullptr, *edEmail = nullptr, *edInstagram = nullptr, *edFacebook = nullptr,
              *edTwitter = nullptr, *edWhatsapp = nullptr, *edAniversario = nullptr;
    QCheckBox *chkAutoriza = nullptr;
    QPushButton *btSalvar = nullptr, *btCancelar = nullptr;
    // The heading, by which the borderless card is dragged.
    QLabel *lbTitulo = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    void done(int resultado) override;

private:
    void mostrar(const RedeSocial &r, bool comNome);
    QLineEdit *caixaDaRede(RedeDoContato rede) const;
    shell::IContextoDoMenu &m_contexto;
    RedeSocial m_registro;
    std::optional<ClienteDaRede> m_cliente;
    std::optional<TT_VendasTMP> m_pedido;
    bool m_editando = false;
    bool m_fechando = false;
};

// "Consulta de Cadastros de Redes Sociais".
class TF_ListaCadRedSoc final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ListaCadRedSoc(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_ListaCadRedSoc() override;

    void Pesquisar();
    void IncluirClick();
    void EditarClick();
    void ExcluirClick();
    void ExportarClick();
    void ImprimirClick();

    QLineEdit *edPesquisa = nullptr, *edDe = nullptr, *edAte = nullptr;
    QLabel *lbRegistros = nullptr;
    QPushButton *btSair = nullptr, *btImprimir = nullptr, *btIncluir = nullptr, *btExportar = nullptr,
                *btEditar = nullptr, *btExcluir = nullptr, *btPesquisar = nullptr;
    QTableWidget *DBGrid1 = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    int chaveAtual() const;
    shell::IContextoDoMenu &m_contexto;
    QList<QVariantList> m_linhas; // as the last search listed them
};

} // namespace vx::registers
