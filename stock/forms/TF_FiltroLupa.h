#pragma once

#include "core/shell/VisaoRapidaDeProdutos.h"
#include "core/util/QtForward.h"

#include <QDateTime>
#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Filtro de Produtos": the criteria of the main form's product view. "Ok
// (F4)" turns them into the view's conditions (the "filtro" property, a
// shell::FiltroDeProdutos) and accepts; "Sair" and Esc reject. The
// database is not changed.
class TF_FiltroLupa : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QVariant filtro READ filtroComoVariante)

public:
    explicit TF_FiltroLupa(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    // Under this many milliseconds from the first key to Enter, a barcode
    // came from a reader.
    static constexpr qint64 LimiteDoLeitor = 300;

    const shell::FiltroDeProdutos &filtro() const { return m_filtro; }
    QVariant filtroComoVariante() const { return QVariant::fromValue(m_filtro); }
    bool IsScanning = false;

    void btnConfirmarClick();
    void ComboBox1DropDown(); // rebuilds the group list

    QFrame *Panel1 = nullptr;
    QLineEdit *Edit1 = nullptr, *edtDescricao = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr, *ini = nullptr, *fin = nullptr;
    QComboBox *ComboBox1 = nullptr, *CbEmbresa = nullptr;
    QCheckBox *chkCST = nullptr, *CheckBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    QPushButton *btnConfirmar = nullptr, *btnSair = nullptr, *btnFornecedor = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void pesquisarFornecedor();

    shell::IContextoDoMenu &m_ctx;
    shell::FiltroDeProdutos m_filtro;
    QList<int> cdgru; // parallel to ComboBox1's entries
    QDateTime FStartTime;
};

} // namespace vx::stock
