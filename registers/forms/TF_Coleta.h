#pragma once

#include "core/util/Currency.h"
#include "core/util/QtForward.h"
#include "registers/rentals/Coleta.h"
#include "registers/rentals/ConsultasDaLocacao.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// The material bought by weight at the counter: item, weight and price per
// unit of weight make a line; "FINALIZAR" asks the collector and the
// operator's password, saves the open payment order and prints it.
class TF_Coleta final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Coleta(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_Coleta() override;

    void EdtCodigoExit();
    void edtPesoExit();
    void edtPrecoExit();
    void lbTotalDblClick();
    void speedbutton3Click();
    void SpeedButton2Click();
    void RemoverLinha();

    QLineEdit *EdtCodigo = nullptr, *edtPeso = nullptr, *edtPreco = nullptr;
    QLabel *lbProduto = nullptr, *lbTotal = nullptr, *lboperador = nullptr, *lbfornecedor = nullptr;
    QPushButton *speedbutton3 = nullptr, *SpeedButton2 = nullptr;
    QTreeWidget *ltvItens = nullptr;

    // Where the payment order is printed: a printer's name, a ".pdf" file,
    // or empty for the default printer.
    QString destinoDaOrdem;
    // The state the dialogs set.
    bool confirmou = false;
    bool Autorizado = false;
    int cdfor = 0;
    Currency ValorOriginal, Diferenca;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    using Item = rentals::ItemDaColeta;
    using Fornecedor = rentals::FornecedorDaColeta;
    Item lerItem(int codigo);
    Fornecedor lerFornecedor(int codigo);
    void mostrarTotal();
    void imprimirOrdem(qint64 numero);

    shell::IContextoDoMenu &m_contexto;
    Item m_item;
    Fornecedor m_fornecedor;
    rentals::TotalDaColeta m_total;
    bool m_mostrado = false;
};

// "Dados do coletor": the collector's name (typed or picked from the
// suppliers) and the operator's password.
class TF_ConsultaFornecedorPorTelefone final : public QDialog
{
    Q_OBJECT
public:
    TF_ConsultaFornecedorPorTelefone(shell::IContextoDoMenu &contexto, TF_Coleta &coleta, int cdforDaColeta);

    void ConfirmarClick();
    void PesquisarClick();

    QLineEdit *DBEdit1 = nullptr, *edtsenha = nullptr;
    QPushButton *SpeedButton1 = nullptr, *btnConfirmar = nullptr, *btnCancelar = nullptr;
    QString Nome;

private:
    shell::IContextoDoMenu &m_contexto;
    TF_Coleta &m_coleta;
    int m_cdfor;
};

// "Autorização": the release of a price above the item's normal one.
class TF_AutorizaCompraMax final : public QDialog
{
    Q_OBJECT
public:
    TF_AutorizaCompraMax(shell::IContextoDoMenu &contexto, TF_Coleta &coleta, const QString &praticado,
                         const QString &normal);
    void ConfirmarClick();

    QLineEdit *edtusuario = nullptr, *edtsenha = nullptr;
    QLabel *lbPrecoPraticado = nullptr, *lbPrecoNormal = nullptr;
    QPushButton *btnConfirmar = nullptr, *btnFechar = nullptr;

private:
    shell::IContextoDoMenu &m_contexto;
    TF_Coleta &m_coleta;
};

// "Alterar valor da coleta": a rounded total within the user's limits.
class TF_ArredondarValorDaColeta final : public QDialog
{
    Q_OBJECT
public:
    TF_ArredondarValorDaColeta(Currency valorOriginal, Currency descMax, Currency acrMax, QWidget *dono);
    // False when the new total is refused (the message shown, the old total back).
    bool Edit1Exit();

    QLineEdit *Edit1 = nullptr;
    QPushButton *btnConfirmar = nullptr;
    Currency ValorOriginal, NovoValor, Diferenca;

private:
    Currency m_descMax, m_acrMax;
};

} // namespace vx::registers
