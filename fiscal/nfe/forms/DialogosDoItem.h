#pragma once

#include "core/util/QtForward.h"
#include "fiscal/nfe/emissao/DadosDoItem.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::nfe {

class RegrasDaNota;

// One import declaration, edited in place ("Salvar" copies the controls
// into the record; "Sair" closes).
class TF_DeclaracaoDeImportacao final : public QDialog
{
public:
    TF_DeclaracaoDeImportacao(shell::IContextoDoMenu &contexto, TT_DI &di, QWidget *parent = nullptr);
    ~TF_DeclaracaoDeImportacao() override;
    TT_DI &execute();

    void FormShow();
    bool btnSalvarClick();
    void btnPesqClick();
    void cbLocalDropDown();

    QLineEdit *edtNumero, *edtData, *edtDataDesemb, *edtValor, *edtExportador;
    QComboBox *cbLocal, *cbUF, *cbViaTransp, *cbIntermedio;
    QPushButton *btnPesq, *btnSalvar, *btnSair;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    shell::IContextoDoMenu &m_contexto;
    TT_DI &m_di;
};

// "Dados do Veículo": the vehicle group of the current item.
class TF_DadosDoVeiculos final : public QDialog
{
public:
    TF_DadosDoVeiculos(RegrasDaNota &regras, int linha, QWidget *parent = nullptr);

    // Writes the controls into the row as a light update; false (and the
    // row unchanged) when a coded list is left blank.
    bool btnSalvarClick();

    int cditem = 0, cdemp = 0, seq = 0, numnf = 0;
    QComboBox *cbTipoOperacao, *cbTipoCombustivel, *cbEspecie, *cbCodigoCor, *cbCondicoesVeiculo, *cbTipoVeiculo,
        *cbCondicaoVIN, *cbRestricao;
    QLineEdit *edtChassi, *edtSerie, *edtPesoLiquido, *edtCodigoMarca, *edtAnoFabricacao, *edtDescricaoCor,
        *edtCapacidadetracao, *edtCapacidadeLotacao, *edtNumeroMotor, *edtPotencia, *edtPesoBruto, *edtDistanciaEixos,
        *edtAnoModelo, *edtTipoPintura, *edtCilindradas, *edtCor;
    QPushButton *btnSalvar, *btnFechar;

private:
    void mostrar(const VeiculoDoItem &v);
    VeiculoDoItem ler() const;

    RegrasDaNota &m_regras;
    int m_linha;
};

} // namespace vx::nfe
