#pragma once

#include "core/util/QtForward.h"

#include <QDialog>
#include <QList>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// The reports of a company that buys material by weight: in cash mode
// (Tag 1) the cash report of a period; in stock mode (Tag 2) the ranking of
// what entered stock, per item or, for one item, per day, and the
// collection tally.
class TF_ConsultaRelColeta final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ConsultaRelColeta(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_ConsultaRelColeta() override;

    void Button3Click();
    void Button2Click();
    void Button4Click();
    void MudarMes(int meses);
    void Edit1Exit();

    QLineEdit *ini = nullptr, *fim = nullptr, *Edit1 = nullptr;
    QLabel *lbitem = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton5 = nullptr;
    QChartView *Chart4 = nullptr;
    QString cditem = QStringLiteral("0");

    struct Ponto
    {
        QString rotulo;
        double valor = 0;
        QColor cor;
    };
    const QList<Ponto> &pontos() const { return m_pontos; }
    bool emPizza() const { return m_pizza; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    int modo() const;
    void desenhar();
    bool servico(const char *metodo, const QString &a, const QString &b, const QString &c = {});

    shell::IContextoDoMenu &m_contexto;
    QList<Ponto> m_pontos;
    bool m_pizza = false;
    QWidget *m_vista; // the chart view, or why there is none
    bool m_mostrado = false;
    // The bounds and item of the last "Consultar": what the tally prints.
    QString m_ini, m_fim, m_item;
};

} // namespace vx::registers
