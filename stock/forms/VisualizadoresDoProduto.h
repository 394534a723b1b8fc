#pragma once

#include "core/util/QtForward.h"
#include "stock/products/FormulaDoItem.h"
#include "stock/products/TextoDoItem.h"
#include "core/ui/TImageView.h"

#include <QDialog>
#include <QPixmap>

namespace vx {
class Session;
}

namespace vx::stock {

// "Informações detalhadas do produto": a text shown and, when the caller
// allows it, edited; on closing (any way) the text goes back to the
// caller's row by the dialog's Tag, as EscritaDoTexto says. Callers of other
// areas set the properties "tag", "descricao", "limite" and "somenteLeitura"
// and read "campos" (obsit, obs, obs2, numserie, avancar) afterwards.
class TF_InfDetProd : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)
    Q_PROPERTY(QString descricao MEMBER m_descricao)
    Q_PROPERTY(int limite READ limite WRITE setLimite)
    Q_PROPERTY(bool somenteLeitura READ somenteLeitura WRITE setSomenteLeitura)
    Q_PROPERTY(QVariantMap campos READ camposComoMapa)

public:
    explicit TF_InfDetProd(QWidget *dono = nullptr);

    // Shows `texto` (its line breaks as lines) modally, centred on the screen.
    int execute(const QString &texto);

    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }
    int limite() const { return m_limite; }
    void setLimite(int n);
    bool somenteLeitura() const;
    void setSomenteLeitura(bool sim);
    const CamposDoTexto &campos() const { return m_campos; }
    QVariantMap camposComoMapa() const;

    QPlainTextEdit *Memo1 = nullptr;

    void done(int resultado) override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    int m_tag = 0;
    int m_limite = 400;
    QString m_descricao;
    QString m_anterior; // the memo's text before the last change
    CamposDoTexto m_campos;
};

// The picture preview lives with the shared windows, so that the registers
// below this area show it too.
using ::vx::TImageView;

// "Visualização da Formula do Produto": the raw materials of one composite
// item of a sale, production order or proposal, read by one of the named
// readings, and their count. Esc or "&Fechar" hides it.
class TF_FormulaDoItem : public QDialog
{
    Q_OBJECT

public:
    explicit TF_FormulaDoItem(QWidget *dono = nullptr);

    void Abrir(Session &session, ConsultaDaFormula consulta, int cdorc, int emporc, const QString &deitem, int empitem);

    QTableWidget *DBGrid1 = nullptr;
    QLabel *lbqtd = nullptr;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
};

} // namespace vx::stock
