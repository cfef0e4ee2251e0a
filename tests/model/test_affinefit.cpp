// SPDX-License-Identifier: MIT
#include "model/affinefit.h"

#include <QTest>

#include <cmath>

using namespace qor;

Q_DECLARE_METATYPE(QTransform)

namespace {

/// Pairs through `truth` at the `from` points given.
std::vector<PointPair> through(const QTransform& truth, const std::vector<QPointF>& from) {
    std::vector<PointPair> pairs;
    for (const QPointF& p : from)
        pairs.push_back({p, truth.map(p)});
    return pairs;
}

/// The largest distance between where two transforms put the corners of a 1000 square.
double apart(const QTransform& a, const QTransform& b) {
    double worst = 0;
    for (const QPointF& p :
         {QPointF(0, 0), QPointF(1000, 0), QPointF(0, 1000), QPointF(1000, 1000)}) {
        const QPointF d = a.map(p) - b.map(p);
        worst = std::max(worst, std::hypot(d.x(), d.y()));
    }
    return worst;
}

QTransform similarity(double scale, double degrees, QPointF shift) {
    QTransform t;
    t.translate(shift.x(), shift.y());
    t.rotate(degrees);
    t.scale(scale, scale);
    return t;
}

const std::vector<QPointF> kCorners = {{10, 20}, {900, 35}, {40, 800}, {870, 830}};

} // namespace

class TestAffineFit : public QObject {
    Q_OBJECT

private slots:
    /// Points placed exactly by a transform give that transform back, of the kind the
    /// number of points allows.
    void exactPoints_data() {
        QTest::addColumn<QTransform>("truth");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("kind");
        const int sim = int(AffineFit::Kind::Similarity);
        const int aff = int(AffineFit::Kind::Affine);
        QTest::newRow("2: shifted") << similarity(1, 0, {30, -12}) << 2 << sim;
        QTest::newRow("2: scale 0.8, turned 5") << similarity(0.8, 5, {-40, 7}) << 2 << sim;
        QTest::newRow("2: scale 1.5, turned -3") << similarity(1.5, -3, {100, 50}) << 2 << sim;
        QTest::newRow("3: sheared 2 %") << QTransform(0.9, 0.01, 0.03, 1.1, 5, 6) << 3 << aff;
        QTest::newRow("4: stretched one way") << QTransform(1.2, 0, 0, 0.96, -8, 3) << 4 << aff;
        QTest::newRow("4: turned and sheared")
            << (QTransform().shear(0.02, 0) * similarity(1.3, 4, {12, 9})) << 4 << aff;
    }
    void exactPoints() {
        QFETCH(QTransform, truth);
        QFETCH(int, points);
        QFETCH(int, kind);
        const std::vector<QPointF> from(kCorners.begin(), kCorners.begin() + points);
        const AffineFit fit = fit_points(through(truth, from));
        QVERIFY2(fit.ok(), qPrintable(fit.error));
        QCOMPARE(int(fit.kind), kind);
        QVERIFY2(apart(fit.transform, truth) < 1e-6,
                 qPrintable(QString::number(apart(fit.transform, truth))));
        QCOMPARE(fit.residuals.size(), std::size_t(points));
        QVERIFY(fit.rms < 1e-6);
    }

    /// Two points fix only a similarity: a sheared truth is matched at the points, not
    /// across the image.
    void twoPointsGiveNoShear() {
        const QTransform truth(1, 0, 0.1, 1, 0, 0); // x moves by a tenth of y
        const AffineFit fit = fit_points(through(truth, {{0, 0}, {0, 1000}}));
        QCOMPARE(fit.kind, AffineFit::Kind::Similarity);
        // A similarity keeps right angles: m11 == m22 and m12 == -m21.
        QVERIFY(std::abs(fit.transform.m11() - fit.transform.m22()) < 1e-9);
        QVERIFY(std::abs(fit.transform.m12() + fit.transform.m21()) < 1e-9);
    }

    /// With more points than the transform needs, each residual is the distance from
    /// where the fit puts a point to where it belongs, and the RMS is theirs.
    void leastSquaresResiduals() {
        // Four corners of a square, each pushed 1 outward along x: the best affine
        // stretches x by the push, and every point then fits exactly...
        std::vector<PointPair> pairs = {{{0, 0}, {-1, 0}},
                                        {{100, 0}, {101, 0}},
                                        {{0, 100}, {-1, 100}},
                                        {{100, 100}, {101, 100}}};
        AffineFit fit = fit_points(pairs);
        QVERIFY(fit.ok());
        QVERIFY(fit.rms < 1e-9);
        // ...but pushing one corner alone by 4 cannot be followed by any affine
        // transform: least squares spreads it evenly, leaving every corner 1 off.
        pairs = {
            {{0, 0}, {0, 0}}, {{100, 0}, {100, 0}}, {{0, 100}, {0, 100}}, {{100, 100}, {104, 100}}};
        fit = fit_points(pairs);
        QCOMPARE(fit.kind, AffineFit::Kind::Affine);
        QCOMPARE(fit.residuals.size(), std::size_t(4));
        for (double r : fit.residuals)
            QVERIFY2(std::abs(r - 1) < 1e-9, qPrintable(QString::number(r)));
        QVERIFY(std::abs(fit.rms - 1) < 1e-9);
    }

    /// Three points on one line leave an affine transform undetermined across it: the
    /// similarity of least squares is taken instead.
    void pointsOnALine() {
        const QTransform truth = similarity(1.2, 3, {5, 5});
        const AffineFit fit = fit_points(through(truth, {{0, 0}, {500, 3}, {1000, 6}}));
        QCOMPARE(fit.kind, AffineFit::Kind::Similarity);
        QVERIFY(apart(fit.transform, truth) < 0.5);
    }

    void refused_data() {
        QTest::addColumn<QList<QPointF>>("from");
        QTest::addColumn<QList<QPointF>>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << QList<QPointF>{} << QList<QPointF>{} << "at least two points";
        QTest::newRow("one") << QList<QPointF>{{1, 1}} << QList<QPointF>{{5, 5}}
                             << "at least two points";
        QTest::newRow("same place on the image")
            << QList<QPointF>{{1, 1}, {1, 1}, {50, 9}} << QList<QPointF>{{5, 5}, {90, 5}, {4, 80}}
            << "Points 1 and 2 are at the same place on the image";
        QTest::newRow("same hex") << QList<QPointF>{{1, 1}, {80, 1}}
                                  << QList<QPointF>{{5, 5}, {5, 5}}
                                  << "Points 1 and 2 are in the same hex";
        QTest::newRow("mirrored: hexes swapped")
            << QList<QPointF>{{0, 0}, {100, 0}, {0, 100}}
            << QList<QPointF>{{0, 0}, {0, 100}, {100, 0}} << "would mirror the image";
    }
    void refused() {
        QFETCH(QList<QPointF>, from);
        QFETCH(QList<QPointF>, to);
        QFETCH(QString, message);
        std::vector<PointPair> pairs;
        for (qsizetype i = 0; i < from.size(); ++i)
            pairs.push_back({from[i], to[i]});
        const AffineFit fit = fit_points(pairs);
        QVERIFY(!fit.ok());
        QVERIFY2(fit.error.contains(message), qPrintable(fit.error));
    }
};

QTEST_APPLESS_MAIN(TestAffineFit)
#include "test_affinefit.moc"
