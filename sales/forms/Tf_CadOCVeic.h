#pragma once

#include "core/entities/TT_VEICULOS.h"
#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Cadastro de Ordem de Compras / Veiculos:": the purchase order or vehicle
// (an animal in a pet shop) an order or quote refers to. In edit mode
// "Salvar" copies the fields into the record, which the caller keeps in the
// order's reference list; in view mode the fields are read-only and the
// button only closes.
class Tf_CadOCVeic final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_CadOCVeic(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    // View mode: "Fechar", fields read-only, the check box disabled.
    void SomenteLeitura();
    // Shows the record modally; returns it, with the typed fields when the
    // user saved.
    TT_VEICULOS execute(const TT_VEICULOS &vT_VEICULOS);
    bool Salvo() const { return m_salvo; }

    void Button1Click(); // "Salvar" / "Fechar"

    QLineEdit *edPlaca, *edModelo, *edMarca, *EdAnoFab, *edAnoMod, *EdChassi;
    QLabel *lbPlaca, *lbModelo, *lbMarca, *lbChassi, *lbAnoFab, *lbAnoMod, *lbAniversario, *lbOrigem, *lbDestino;
    QDateEdit *dtAniversario;
    QCheckBox *CheckBox1;
    QComboBox *cbcidorig, *cbciddest;
    QPushButton *Button1;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void preencherCidades(QComboBox *caixa);

    shell::IContextoDoMenu &m_contexto;
    TT_VEICULOS m_veiculo;
    bool m_salvo = false, m_visualizacao = false;
};

} // namespace vx::sales
